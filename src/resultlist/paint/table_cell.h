#pragma once

#include "resultlist/columns.h"
#include "resultlist/paint/canvas.h"

/// One cell of the table view.
struct TTableCell
{
    const TColumn& Column;
    const TDataEntry& Offer;
    QString Text;

    void Paint(const TCanvas& canvas, const QRect& rect) const;
    /// The width at which nothing is cut.
    int Width(TPaintCache& cache) const;

private:
    bool ShowsPriceChange() const { return Column.Kind == TCellKind::Price && !Offer.OldCosts.isEmpty(); }
    TFont Font() const { return ShowsPriceChange() ? TFont::Bold : TFont::Plain; }
    int Indent() const;
};
