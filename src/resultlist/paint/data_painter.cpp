/*
 * Paints rows as cards or table cells and finds their tooltips. Prepare() fixes the colours and
 * the time, and the calls after it paint with these until it is called again. Each call wraps the
 * painter, the shared caches and the row's colours in a short-lived canvas and hands that to the
 * card or cell. Tooltips for cut texts run the same painting once more with a recorder attached,
 * so they follow whatever the painting does.
 */
#include "data_painter.h"

#include "base/dates.h"
#include "resultlist/paint/offer_card.h"
#include "resultlist/paint/search_card.h"
#include "resultlist/paint/tool_tips.h"
#include "ui/translation.h"

#include <QPalette>
#include <QPicture>
#include <QScopedValueRollback>

TDataPainter::TDataPainter(const TListSetup& setup, const TTranslationHandling& translation, const IClock& clock)
    : fSetup(setup), fClock(clock), fCaptions(translation), fColors(QPalette()), fNow(clock.Now())
{
    connect(&fThumbnails, &TThumbnails::Decoded, this, &TDataPainter::LookChanged);
    // The old captions have to go before the signal, or a listener that paints at once would fetch
    // them again.
    connect(&translation, &TTranslationHandling::LanguageChanged, this, [this] {
        fCaptions.Forget();
        emit LookChanged();
    });
}

void TDataPainter::Prepare(const QPalette& palette)
{
    fColors = TListColors(palette);
    // Read once for the whole paint, so that all its rows reckon with the same time.
    fNow = fClock.Now();
}

void TDataPainter::PaintCard(QPainter& painter, const QRect& rect, const TVURDataEntry& row, const TRowLook& look)
{
    const TCanvas canvas = Canvas(painter, row, look);
    const TCardGeometry geometry(fSetup, row, rect.size());
    // The background is filled in the painter's coordinates; after the translation, the card's
    // corner is the origin, as TCardGeometry expects.
    painter.fillRect(rect, canvas.Colors.Background);
    painter.save();
    painter.translate(rect.topLeft());
    if (fSetup.DataMode == dmSearches) {
        PaintSearchCard(canvas, geometry, row.SearchesData);
    } else {
        const TOfferCard card = {canvas, geometry, fSetup, row};
        card.Paint(fThumbnails, fNow);
        // Drawn last, so that the buttons lie on top of the card.
        if (look.HasButtons)
            card.DrawRowButtons();
    }
    // Also takes back the font and pen that drawing texts has set.
    painter.restore();
}

void TDataPainter::PaintCell(QPainter& painter, const QRect& rect, const TVURDataEntry& row, const TRowLook& look,
                             const TColumn& column)
{
    Cell(row, column).Paint(Canvas(painter, row, look), rect);
}

int TDataPainter::CellWidth(const TVURDataEntry& row, const TColumn& column)
{
    return Cell(row, column).Width(fCache);
}

QString TDataPainter::ToolTip(const QRect& rect, const TVURDataEntry& row, const TColumn* column, QPoint point,
                              TCardArea area)
{
    // What a button or switch does goes before a cut text at the same point.
    if (QString tip = AreaToolTip(area, row, fCaptions); !tip.isEmpty())
        return tip;

    // Painting again, on nothing, tells which texts did not fit.
    std::vector<TCutText> cut;
    // Resets the pointer on every way out; otherwise later paints would write into a vector that
    // is gone.
    const QScopedValueRollback recording(fCutTexts, &cut);
    QPicture nothing;
    QPainter painter(&nothing);
    // What is cut depends on the width, so `rect` has to be the one the row was painted in, and
    // `point` has to use the same coordinates.
    if (column)
        PaintCell(painter, rect, row, {}, *column);
    else
        PaintCard(painter, rect, row, {});
    const auto text = std::ranges::find_if(cut, [point](const TCutText& text) { return text.Rect.contains(point); });
    return text == cut.end() ? QString() : text->Whole;
}

QJsonObject TDataPainter::ToJson() const
{
    const QJsonObject setup = {
        {"dataType", fSetup.DataType},           {"dataMode", fSetup.DataMode},
        {"showTelephone", fSetup.ShowTelephone}, {"showParking", fSetup.ShowParking},
        {"showComment", fSetup.ShowComment},     {"showPrint", fSetup.ShowPrint},
        {"showDelete", fSetup.ShowDelete},
    };
    const QJsonObject colors = {
        {"base", fColors.Base.name()},           {"text", fColors.Text.name()},
        {"selection", fColors.Selection.name()}, {"selectedText", fColors.SelectedText.name()},
        {"frame", fColors.Frame.name()},         {"isDarkMode", fColors.IsDarkMode},
    };
    // Time and colours are those of the last Prepare(), or of the constructor before the first.
    return {{"setup", setup}, {"now", DateTimeToUnix(fNow)}, {"colors", colors}};
}

TTableCell TDataPainter::Cell(const TVURDataEntry& row, const TColumn& column) const
{
    const bool namesOffer = column.Kind == TCellKind::Identity || column.Kind == TCellKind::Date;
    // A withheld offer keeps only its identity and date cells; the others are painted without
    // text.
    const bool isBlank = !namesOffer && IsWithheld(fSetup, row.CarsData);
    return {column, row.CarsData, isBlank ? QString() : column.CellText(row.CarsData, fNow)};
}

TCanvas TDataPainter::Canvas(QPainter& painter, const TVURDataEntry& row, const TRowLook& look)
{
    // fCutTexts is null except during ToolTip(), so ordinary painting records nothing.
    return {painter, fCache, fCaptions, fColors.Row(look, row.CarsData.IsDeleted), fCutTexts};
}
