#pragma once

#include "resultlist/paint/canvas.h"
#include "resultlist/paint/card_geometry.h"

/// Draws a saved search: its title and switches, and its criteria where the card is open.
void PaintSearchCard(const TCanvas& canvas, const TCardGeometry& geometry, const TSearchEntry& search);

/// The flag of a saved search that a switch of its card shows; null for every other part of the card.
bool TSearchEntry::*SwitchFlag(TCardArea area);
