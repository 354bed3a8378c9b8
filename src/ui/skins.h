#pragma once

#include "settings/properties.h"

#include <QPalette>

QPalette SkinPalette(TSkin skin);

/// Dresses the whole application in a skin; open windows follow at once.
void ApplySkin(TSkin skin);
