/*
 * Paints one table cell and tells how wide it has to be. Paint lays down background and grid, then
 * an icon for the kinds of column that have one, then the text. Paint and Width share Indent, Font
 * and the right margin, so a width measured here is one at which the text fits.
 */
#include "table_cell.h"

#include "resultlist/paint/marketplace_badge.h"

namespace {

constexpr int TextIndent = 3;
constexpr int TextTop = 4;
constexpr int RightMargin = 2;
constexpr int ThumbWidth = 18;

void PaintThumbIcon(const TCanvas& canvas, const QRect& box, TProfitResult rating)
{
    const TRowColors& colors = canvas.Colors;
    // An unrated offer gets no icon; ratings between the best and prAboveRating get a thumbs-up in
    // the fair colour.
    if (rating == prAboveRating)
        canvas.DrawGlyph(box, "hand-thumbs-down-fill", 14, colors.Bad);
    else if (rating != prNotRated)
        canvas.DrawGlyph(box, "hand-thumbs-up-fill", 14, rating == prVeryGood ? colors.Good : colors.Fair);
}

} // namespace

void TTableCell::Paint(const TCanvas& canvas, const QRect& rect) const
{
    const TRowColors& colors = canvas.Colors;
    const bool isMarked = Column.Kind == TCellKind::Marketplace && Offer.HighlightVehicle;
    canvas.Painter.fillRect(rect, isMarked ? FromStoredColor(Offer.HighlightColor) : colors.Background);
    const QColor grid = Blend(colors.Background, colors.Text, 0.08F);
    // Lines at the bottom and right only, so adjoining cells do not double them.
    canvas.Painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, grid);
    canvas.Painter.fillRect(rect.right(), rect.top(), 1, rect.height(), grid);

    if (Column.Kind == TCellKind::Marketplace) {
        PaintMarketplaceLogoSmall(canvas, {rect.left() + 4, rect.top() + 2, 36, 15}, Offer.Marketplace);
    } else if (Column.Kind == TCellKind::Accident) {
        canvas.DrawGlyph(rect, Offer.IsCrashCar ? "check-square-fill" : "square", 11,
                         Offer.IsCrashCar ? colors.Bad : colors.Faint);
    } else if (Column.Kind == TCellKind::Margin) {
        PaintThumbIcon(canvas, {rect.left() + 1, rect.top(), ThumbWidth, rect.height()}, Offer.ProfitResult());
    }

    const QColor changed = ShowsPriceChange() && Offer.IsCheaper() ? colors.Cheaper : colors.Dearer;
    // QRect::right() is one less than left plus width, so the limit is computed from the width, as
    // Width does.
    canvas.DrawText(rect.topLeft() + QPoint(Indent(), TextTop), Text, Font(), rect.left() + rect.width() - RightMargin,
                    ShowsPriceChange() ? changed : colors.Text);
}

int TTableCell::Width(TPaintCache& cache) const
{
    return Indent() + cache.Text(Text, Font()).Width + RightMargin;
}

int TTableCell::Indent() const
{
    return TextIndent + (Column.Kind == TCellKind::Margin ? ThumbWidth : 0);
}
