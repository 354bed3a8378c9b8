/*
 * Draws a saved search as a card that is either closed, with title and switches, or open, with
 * criteria and equipment below. PaintSearchCard tells the two apart by the card's height. One
 * table links each switch to its flag and icons; the drawing reads it, and SwitchFlag gives the
 * same link to other code, so that both agree on what a switch stands for.
 */
#include "search_card.h"

#include "resultlist/paint/card_content.h"

namespace {

constexpr int Margin = 12;
constexpr int TitleTop = 6;
constexpr int CriteriaTop = 29;
constexpr int CriteriaPitch = 19;
constexpr int SeparatorTop = 89;
constexpr int EquipmentTop = 100;
constexpr int Gap = 8;
constexpr int SwitchDiscSize = 18;

struct TSwitch
{
    TCardArea Area;
    bool TSearchEntry::*Flag;
    const char* IconWhenOn;
    // Defaults to the icon for on, so such a switch shows its state by the colour of its disc
    // alone.
    const char* IconWhenOff = IconWhenOn;
};

// DrawTitle uses the entry it finds without a further test, so each button in a search card's
// geometry needs an entry here.
constexpr TSwitch Switches[] = {
    {TCardArea::EMailNotify, &TSearchEntry::DoEmailNotify, "envelope-fill"},
    {TCardArea::AppNotify, &TSearchEntry::DoAppNotify, "phone-fill"},
    {TCardArea::DirectCall, &TSearchEntry::DoDirectCall, "telephone-fill"},
    {TCardArea::Active, &TSearchEntry::IsActive, "check-lg", "dash-lg"},
};

void DrawTitle(const TCanvas& canvas, const TCardGeometry& geometry, const TSearchEntry& search)
{
    // At a card width of 800 the name starts at 10 + 788 * 42 / 100 = 340, and the car label is
    // cut 8 pixels before that.
    const int nameLeft = 10 + (geometry.Size.width() - Margin) * 42 / 100;
    canvas.DrawText({Margin, TitleTop}, search.CarLabel + u' ' + search.Model, TFont::Bold, nameLeft - Gap);
    // The name stops before the last button, which must therefore exist and be the leftmost one.
    canvas.DrawText({nameLeft, TitleTop}, search.GetName(), TFont::Bold, geometry.Buttons.last().Rect.left() - Gap);

    for (const TCardGeometry::TButton& button : geometry.Buttons) {
        const TSwitch& toggle = *std::ranges::find(Switches, button.Area, &TSwitch::Area);
        const bool isOn = search.*toggle.Flag;
        const QRect disc(button.Rect.topLeft() + QPoint(1, 1), QSize(SwitchDiscSize, SwitchDiscSize));
        // Half the side as the radius turns the square into a disc.
        canvas.FillRounded(disc, SwitchDiscSize / 2.0, isOn ? SignalGreen : SignalRed);
        canvas.DrawGlyph(disc, isOn ? toggle.IconWhenOn : toggle.IconWhenOff, 10, Qt::white);
    }
}

/// Draws facts one below the other, with their values lined up, and answers where the last one ends.
int DrawColumn(const TCanvas& canvas, const TFacts& facts, int left, int right, int lastRowRight)
{
    // The widest caption sets where the values of all rows start. Without facts nothing is drawn
    // and the answer is left.
    int valueLeft = left;
    for (const TFact& fact : facts)
        valueLeft = std::max(valueLeft, left + canvas.TextWidth(fact.Caption, TFont::Bold) + Gap);

    int end = left;
    for (int row = 0; row < facts.size(); ++row) {
        const int top = CriteriaTop + row * CriteriaPitch;
        canvas.DrawText({left, top}, facts[row].Caption, TFont::Bold, right);
        end = canvas.DrawText({valueLeft, top}, facts[row].Value, TFont::Plain,
                              row == facts.size() - 1 ? lastRowRight : right);
    }
    return end;
}

void DrawCriteria(const TCanvas& canvas, int width, const TSearchEntry& search)
{
    // About a third of the width: 800 gives 788 * 33 / 100 = 260, so the columns start at 12, 260
    // and 520.
    const int column = (width - Margin) * 33 / 100;
    const int right = width - Margin;
    auto [vehicle, offer, seller] = CriteriaColumns(search, canvas.Captions);
    DrawColumn(canvas, vehicle, Margin, column - Gap, column - Gap);

    // The radius follows the postal code on its row, which leaves the row below to the free-text rules.
    DrawColumn(canvas, offer, column, 2 * column - Gap, right);
    // Taken out before the column is drawn, or the radius would also get a row of its own. It must
    // be the last seller fact.
    const TFact radius = seller.takeLast();
    // DrawColumn answers the end of its last row, so the remaining facts must end with the second
    // row for the radius to continue it.
    QPoint at(DrawColumn(canvas, seller, 2 * column, right, right) + Gap, CriteriaTop + CriteriaPitch);
    at.setX(canvas.DrawText(at, radius.Caption, TFont::Bold, right) + Gap);
    canvas.DrawText(at, radius.Value, TFont::Plain, right);

    canvas.Painter.fillRect(Margin, SeparatorTop, right - Margin, 1,
                            Blend(canvas.Colors.Background, canvas.Colors.Text, 0.25F));
    canvas.DrawText({Margin, EquipmentTop}, EquipmentLine(search, canvas.Captions), TFont::Plain, right);
}

} // namespace

bool TSearchEntry::*SwitchFlag(TCardArea area)
{
    const auto* toggle = std::ranges::find(Switches, area, &TSwitch::Area);
    return toggle == std::end(Switches) ? nullptr : toggle->Flag;
}

void PaintSearchCard(const TCanvas& canvas, const TCardGeometry& geometry, const TSearchEntry& search)
{
    const bool isOpen = geometry.Size.height() > ClosedSearchHeight;
    if (isOpen) {
        // The strip goes first, as the title is drawn on top of it.
        canvas.Painter.fillRect(geometry.Title, canvas.Colors.Strip);
        DrawCriteria(canvas, geometry.Size.width(), search);
    }
    DrawTitle(canvas, geometry, search);
    // The bar covers x from 1 to 7 and so stays clear of the text, which starts at 12.
    if (search.HighlightVehicles)
        canvas.Painter.fillRect(1, 2, 7, geometry.Size.height() - 4, FromStoredColor(search.HighlightColor));
}
