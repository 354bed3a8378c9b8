/*
 * Draws an offer's card from positions that the geometry has already worked out. Paint is the
 * entry: frame, title and picture are common to all offers, then an auction takes its own path and
 * returns, while other offers get logo, price, seller, features and, for cars, check entries.
 * DrawRowButtons is a separate entry that the caller invokes itself. The parts share no state
 * beyond the painter; each finds its place from the geometry and the constants below, and many use
 * the end that DrawText returns to place what follows.
 */
#include "offer_card.h"

#include "base/dates.h"
#include "base/phone_numbers.h"
#include "model/equipment.h"
#include "resultlist/list_texts.h"
#include "resultlist/paint/card_content.h"
#include "resultlist/paint/marketplace_badge.h"
#include "resultlist/paint/thumbnails.h"

#include <numeric>

namespace {

// Price and seller keep within this width, less a WordGap; features and check entries start where
// it ends. Changing it moves both sides together.
constexpr int PriceBlockWidth = 160;
constexpr int TitleTop = 6;
constexpr int FirstLineTop = 26;
constexpr int FeatureLinePitch = 15;
constexpr int SellerTop = 43;
constexpr int ChecksTop = 58;
constexpr int LinePitch = 13;
constexpr int WordGap = 4;
constexpr int FactGap = 10;

// Entries run down a column before the next one starts, so entry 4 stands in column 1 (4 / 3), row
// 1 (4 % 3), counted from 0.
constexpr int CheckRows = 3;
constexpr int CheckBoxSize = 11;
constexpr int CheckTextIndent = 14;

/// An auction whose date is further back than this has it in bold.
constexpr qint64 RecentAuctionSeconds = 8 * 24 * 60 * 60;

/// The widths of the columns that check entries fill from top to bottom.
std::vector<int> CheckColumnWidths(const TCanvas& canvas, const std::vector<TEquipment>& entries)
{
    // Rounds up, so that 7 entries get 3 columns, the last one with a single entry. No entries
    // give no columns.
    std::vector<int> widths((entries.size() + CheckRows - 1) / CheckRows);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int text = canvas.TextWidth(canvas.Captions[entries[i].CaptionKey], TFont::Plain);
        // The widest caption decides, and each width includes the gap to the next column.
        widths[i / CheckRows] = std::max(widths[i / CheckRows], CheckTextIndent + text + FactGap);
    }
    return widths;
}

// A comment need not have text: flags or an enabled reminder alone also fill the icon.
bool HasComments(const TDataEntry& offer)
{
    return !offer.Comments.isEmpty() || offer.CommentFlags != 0 || offer.CommentReminder.Enabled;
}

/// A button's icon and its colour.
std::pair<const char*, QColor> ButtonLook(TCardArea button, const TDataEntry& offer, const TRowColors& colors)
{
    switch (button) {
    case TCardArea::Telephone:
        return offer.AlreadyCalled ? std::pair("telephone-outbound", colors.Faint)
                                   : std::pair("telephone-fill", colors.Good);
    case TCardArea::Comment:
        return HasComments(offer) ? std::pair("chat-left-text-fill", colors.Fair) : std::pair("chat-left", colors.Text);
    case TCardArea::Park:
        return {"p-square", colors.Text};
    case TCardArea::Print:
        return {"printer", colors.Text};
    default:
        return {"trash3", colors.Text};
    }
}

} // namespace

void TOfferCard::Paint(TThumbnails& thumbnails, const QDateTime& now) const
{
    Canvas.DrawFrame(QRect({}, Geometry.Size).adjusted(1, 1, -1, -1), Canvas.Colors.Frame);
    DrawTitle(now);
    if (!Geometry.Picture.isNull())
        DrawPicture(thumbnails);
    // An auction draws its own logo and has neither price block nor seller, so nothing below
    // applies to it.
    if (Offer.Type == seEasyautosale) {
        DrawAuction(now);
        return;
    }

    PaintMarketplaceLogo(Canvas, Geometry.Logo, Offer.Marketplace);
    // A withheld offer loses just its price; the seller and the features keep their places.
    if (!IsWithheld(Setup, Offer))
        DrawPrice();
    DrawSeller();
    DrawFeatureLines(Geometry.ContentLeft + PriceBlockWidth);
    // In parallel mode the list can hold other categories, so the type of the offer itself decides
    // there.
    if (Setup.DataMode == dmCars || (Setup.DataMode == dmParallel && Offer.Type == sePKW))
        DrawCheckEntries(Geometry.ContentLeft + PriceBlockWidth);
    if (Offer.HighlightVehicle && (Setup.DataMode == dmCars || Setup.DataMode == dmRanked))
        Canvas.Painter.fillRect(2, 22, 6, 76, FromStoredColor(Offer.HighlightColor));
}

void TOfferCard::DrawRowButtons() const
{
    for (const TCardGeometry::TButton& button : Geometry.Buttons) {
        const auto [icon, color] = ButtonLook(button.Area, Offer, Canvas.Colors);
        Canvas.DrawGlyph(button.Rect, icon, 16, color);
    }
}

void TOfferCard::DrawTitle(const QDateTime& now) const
{
    Canvas.Painter.fillRect(Geometry.Title, Canvas.Colors.Strip);

    const bool isOldAuction = Offer.Type == seEasyautosale && std::abs(Offer.Date.secsTo(now)) >= RecentAuctionSeconds;
    const TFont dateFont = isOldAuction ? TFont::Bold : TFont::Plain;
    const QString date = DateTimeToText(OrZeroDate(Offer.Date));
    // The date is placed from the right edge and measured first, because its left end limits the
    // car label below. It must be measured in the font it is drawn in.
    const int dateLeft = Geometry.Title.right() - WordGap - Canvas.TextWidth(date, dateFont);
    Canvas.DrawText({dateLeft, TitleTop}, date, dateFont);

    int left = 7;
    // The tag pushes the label to the right; without it the label starts at 7.
    if (Setup.HasTable() && !Offer.IsParked && !Offer.HasChanged)
        left = Canvas.DrawTag({left, TitleTop}, Canvas.Captions[Caption::New], SignalRed) + 6;
    Canvas.DrawText({left, TitleTop}, Offer.CarLabel, TFont::Bold, dateLeft - FactGap);
}

void TOfferCard::DrawPicture(TThumbnails& thumbnails) const
{
    const QRect& box = Geometry.Picture;
    // There are three outcomes: no value while the picture is still to be decoded, a null pixmap
    // when there is none to show, and otherwise the picture. An offer without picture data gets
    // the null pixmap directly and never occupies the decoder. The device's pixel ratio is passed
    // on so that the picture is sharp on a scaled screen.
    const std::optional<QPixmap> picture =
        Offer.HasPicture() ? thumbnails.Find(Row, Canvas.Painter.device()->devicePixelRatio()) : QPixmap();
    if (picture && !picture->isNull()) {
        Canvas.Painter.drawPixmap(box.topLeft(), *picture);
        return;
    }

    Canvas.Painter.fillRect(box, Blend(Canvas.Colors.Background, Canvas.Colors.Text, 0.07F));
    // A picture that is being decoded follows in a moment; words would only flash.
    if (!picture)
        return;
    // A stored picture that cannot be decoded counts as no picture, even if the offer has an
    // address to load one from.
    const bool canBeLoaded = !Offer.HasPicture() && !Offer.PicURL.isEmpty();
    Canvas.DrawGlyph(box.adjusted(0, 0, 0, -16), canBeLoaded ? "cloud-arrow-down" : "camera", 26, Canvas.Colors.Faint);
    Canvas.DrawCentred(box, 47, Canvas.Captions[canBeLoaded ? Caption::LoadPicture : Caption::NoPicture], TFont::Small,
                       Canvas.Colors.Faint);
}

void TOfferCard::DrawPrice() const
{
    const TRowColors& colors = Canvas.Colors;
    const QPoint at(Geometry.ContentLeft, FirstLineTop - 3);
    const int right = at.x() + PriceBlockWidth - WordGap;
    const QString price = PriceText(Offer.Costs);

    QColor color = colors.Text;
    // Deletion overrides the signal colour and the shadow, but the old price is still added
    // further down.
    if (Row.EntryDeleted) {
        color = colors.Faint;
    } else if (Row.CostsChanged) {
        color = Offer.IsCheaper() ? colors.Cheaper : colors.Dearer;
        // A shadow, one pixel down and to the right. It has to be drawn before the price, which
        // then covers most of it.
        Canvas.DrawText(at + QPoint(1, 1), price, TFont::Price, right + 1, Blend(colors.Background, color, 0.25F));
    }
    const int left = Canvas.DrawText(at, price, TFont::Price, right, color) + 5;

    // Old price and VAT note share the space after the price. With both, they stack in small type
    // at 23 and 32; alone, the old price sits at 29 or the VAT note at 27 in the plain font.
    if (Row.CostsChanged)
        Canvas.DrawText({left, at.y() + (Offer.IsMwSt ? 0 : 6)}, u'(' + PriceText(Offer.OldCosts) + u')', TFont::Small,
                        right);
    if (Offer.IsMwSt) {
        Canvas.DrawText({left, at.y() + (Row.CostsChanged ? 9 : 4)}, Canvas.Captions[Caption::VAT],
                        Row.CostsChanged ? TFont::Small : TFont::Plain, right);
    }
}

void TOfferCard::DrawSeller() const
{
    const int left = Geometry.ContentLeft;
    const int right = left + PriceBlockWidth - WordGap;
    // Whatever is not a dealer is tagged as private.
    if (Offer.Offeror == ofDealer)
        Canvas.DrawText({left, SellerTop}, Canvas.Captions[Caption::Dealer], TFont::Plain);
    else
        Canvas.DrawTag({left, SellerTop - 1}, Canvas.Captions[Caption::Private], SignalSlate);
    Canvas.DrawText({left, SellerTop + LinePitch}, Offer.Postalcode + u' ' + Offer.City, TFont::Plain, right);

    // The number is taken with first(), so the geometry may set this flag only for an offer that
    // has at least one number.
    if (Geometry.ShowsTelephone) {
        // Indexed by the distance from prVeryGood, which therefore gets entry 0. The order must
        // follow the enum, and prNotRated is kept out by the condition below.
        constexpr std::pair<const char*, QColor> Ratings[] = {
            {Caption::Cheap, SignalGreen}, {Caption::Fair, SignalAmber}, {Caption::Expensive, SignalRed}};
        if (const TProfitResult rating = Offer.ProfitResult(); rating != prNotRated && Offer.Type == sePKW) {
            const auto& [caption, color] = Ratings[rating - prVeryGood];
            Canvas.DrawTag({left + 47, SellerTop - 1}, Canvas.Captions[caption], color);
        }
        Canvas.DrawText({left, SellerTop + 2 * LinePitch},
                        Canvas.Captions[Caption::Tel] + u' ' + FormatPhoneCountryCode(Offer.Telephone.first()),
                        TFont::Plain, right);
    }

    if (!Geometry.PriceHistory.isNull())
        Canvas.DrawGlyph(Geometry.PriceHistory, "graph-down-arrow", 12, Canvas.Colors.Cheaper);
    // A distance of 0 shows nothing. The pin moves 23 pixels to the right when the price history
    // icon takes the start of the line.
    if (Offer.Distance > 0) {
        const QRect pin(left + (Geometry.PriceHistory.isNull() ? 0 : 23), Geometry.LastLineTop, 11, 16);
        Canvas.DrawGlyph(pin, "geo-alt-fill", 11, Canvas.Colors.Faint);
        Canvas.DrawText(pin.topRight() + QPoint(WordGap, 2), DistanceText(Offer.Distance), TFont::Plain);
    }
}

void TOfferCard::DrawFeatureLines(int left) const
{
    const int right = Geometry.Logo.left() - WordGap;
    int top = FirstLineTop;
    for (const TFacts& line : FeatureLines(Offer, Canvas.Captions)) {
        int x = left;
        for (const TFact& fact : line) {
            // A caption without the start of its value says nothing.
            if (x + Canvas.TextWidth(fact.Caption, TFont::Bold) + 2 * FactGap > right)
                break;
            x = Canvas.DrawText({x, top}, fact.Caption, TFont::Bold) + WordGap;
            // A maximum width of 0 means that the value may run to the end of the line.
            const int end = fact.MaxWidth > 0 ? std::min(right, x + fact.MaxWidth) : right;
            x = Canvas.DrawText({x, top}, fact.Value, TFont::Plain, end) + FactGap;
        }
        top += FeatureLinePitch;
    }
}

void TOfferCard::DrawCheckEntries(int left) const
{
    const int right = Geometry.Logo.left() - FactGap;
    std::vector<TEquipment> entries = Equipment(Offer.Type, TEquipmentUse::Card);
    std::vector<int> widths = CheckColumnWidths(Canvas, entries);
    // Where not all entries fit, those that the vehicle has matter most.
    if (std::accumulate(widths.begin(), widths.end(), left) > right + FactGap) {
        std::erase_if(entries, [this](const TEquipment& entry) { return !(Offer.*entry.Flag); });
        // The remaining entries have moved up into other columns, so the old widths no longer
        // belong to them.
        widths = CheckColumnWidths(Canvas, entries);
    }

    const TRowColors& colors = Canvas.Colors;
    // The shorter list may still be too wide. As left changes only after a full column, a column
    // is drawn whole or not at all; it needs more than 28 pixels, and its captions are cut at the
    // right limit.
    for (size_t i = 0; i < entries.size() && left + 2 * CheckTextIndent < right; ++i) {
        const int row = static_cast<int>(i % CheckRows);
        const QPoint at(left, ChecksTop + row * LinePitch);
        const bool has = Offer.*entries[i].Flag;
        // Accident damage is the one tick that is bad news.
        const QColor tick = entries[i].Flag == &TDataEntry::IsCrashCar ? colors.Bad : colors.Good;
        Canvas.DrawGlyph({at, QSize(CheckBoxSize, LinePitch)}, has ? "check-square-fill" : "square", CheckBoxSize,
                         has ? tick : colors.Faint);
        Canvas.DrawText(at + QPoint(CheckTextIndent, 0), Canvas.Captions[entries[i].CaptionKey], TFont::Plain, right,
                        has ? colors.Text : colors.Faint);
        if (row == CheckRows - 1)
            left += widths[i / CheckRows];
    }
}

void TOfferCard::DrawAuction(const QDateTime& now) const
{
    const int left = Geometry.ContentLeft;
    PaintMarketplaceLogo(Canvas, Geometry.Logo, mpEasyAutosale);
    // Without a price block the features begin at the content's left edge.
    DrawFeatureLines(left);

    // The description wraps, so it goes through the painter directly, and font and pen must be set
    // by hand. The rectangle is three lines high and longer text is clipped; simplified() turns
    // line breaks into spaces so that none of these lines is wasted.
    const int lineHeight = QFontMetrics(Canvas.Cache.Font(TFont::Plain)).lineSpacing();
    Canvas.Painter.setFont(Canvas.Cache.Font(TFont::Plain));
    Canvas.Painter.setPen(Canvas.Colors.Text);
    Canvas.Painter.drawText(
        QRect(left, FirstLineTop + FeatureLinePitch, Geometry.Size.width() - 120 - left, 3 * lineHeight),
        Qt::TextWordWrap, Offer.Description.simplified());

    constexpr int EndLineTop = 83;
    const qint64 daysLeft = AuctionDaysLeft(Offer.Date.date(), now.date());
    // Today and tomorrow are highlighted; other values, including any for a past date, stay plain.
    const bool endsSoon = daysLeft == 0 || daysLeft == 1;
    const int end = Canvas.DrawText({left, EndLineTop}, "Angebot Endet:", TFont::Bold);
    Canvas.DrawText({end + WordGap, EndLineTop}, AuctionEndText(daysLeft), endsSoon ? TFont::Bold : TFont::Plain,
                    INT_MAX, endsSoon ? Canvas.Colors.Bad : Canvas.Colors.Text);
}
