#pragma once

#include "resultlist/paint/captions.h"
#include "resultlist/paint/card_geometry.h"

/// What a tooltip says over a button or switch of a card: what it does and, for a switch, whether it is on. Empty for
/// every other part of a card.
QString AreaToolTip(TCardArea area, const TVURDataEntry& row, TVURDataListLanguage& captions);
