#pragma once

#include "resultlist/paint/canvas.h"
#include "resultlist/paint/card_geometry.h"

/// Draws a saved search: its title and switches, and its criteria where the card is open.
void PaintSearchCard(const TCanvas& canvas, const TCardGeometry& geometry, const TSearchEntry& search);
