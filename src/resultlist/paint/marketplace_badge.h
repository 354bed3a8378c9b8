#pragma once

#include "model/marketplace.h"
#include "resultlist/paint/canvas.h"

// A marketplace's name on a colour of our own. A number that names no marketplace has no badge.

/// For a card: the name on up to two lines.
void PaintMarketplaceLogo(const TCanvas& canvas, const QRect& box, TMarketplace marketplace);

/// For a table row: a few letters.
void PaintMarketplaceLogoSmall(const TCanvas& canvas, const QRect& box, TMarketplace marketplace);
