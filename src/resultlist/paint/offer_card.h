#pragma once

#include "resultlist/paint/canvas.h"
#include "resultlist/paint/card_geometry.h"

class TThumbnails;

/// One paint of the card of an offer: of any vehicle category, of the inventory search, or of an auction.
struct TOfferCard
{
    const TCanvas& Canvas;
    const TCardGeometry& Geometry;
    const TListSetup& Setup;
    const TVURDataEntry& Row;
    const TDataEntry& Offer = Row.CarsData;

    void Paint(TThumbnails& thumbnails, const QDateTime& now) const;
    void DrawRowButtons() const;

private:
    void DrawTitle(const QDateTime& now) const;
    void DrawPicture(TThumbnails& thumbnails) const;
    void DrawPrice() const;
    void DrawSeller() const;
    void DrawFeatureLines(int left) const;
    void DrawCheckEntries(int left) const;
    void DrawAuction(const QDateTime& now) const;
};
