/*
 * Builds a one-page purchase confirmation out of an offer and the buyer's settings.
 * `TPurchase::Of` prepares a copy of the offer for print, and `SetSeller` may then replace the
 * seller's address. `PurchaseConfirmation` joins four blocks into the page, each of which places
 * its items at fixed positions in millimetres. It reads the logo and signature files while doing
 * so.
 */
#include "purchase_confirmation.h"

#include "base/dates.h"
#include "base/text.h"
#include "documents/offer_texts.h"
#include "documents/paper/paper_painter.h"

namespace {

constexpr TTextStyle Bold = {.IsBold = true};
constexpr TTextStyle Justified = {.Alignment = Qt::AlignJustify};

constexpr auto LegalNotice =
    "Der Verkäufer wird darauf hingewiesen, dass mit der Bestätigung ein wirksamer Kaufvertrag abgeschlossen wird. "
    "Insoweit ist die entsprechende Bestätigung des Verkäufers durch Übersendung an den Käufer per Fax oder als Email "
    "ausreichend. Das bedeutet, dass der Verkäufer verpflichtet ist, das beschriebene Fahrzeug gegen Zahlung des "
    "Kaufpreises dem Käufer, zu den vorbenannten Bedigungen, zu übertragen. Sollte der Verkäufer nicht in der Lage "
    "sein, das Fahrzeug dem Käufer zu übereignen, so werden hierdurch Schadensersatzansprüche ausgelöst (§§433, 434 "
    "f., 439, 440 BGB).";

/// "49221123" gives "+49 (0)221123".
QString LetterheadNumber(QString number)
{
    static const QRegularExpression countryCode("^(?=[1-9])");
    static const QRegularExpression germany(R"(^\+49(?!\s*\(0\)))");
    // The order matters: "49221123" first becomes "+49221123", which only then matches the second
    // pattern. "0221123" starts with a zero and stays as it is, and so does "+49 (0)221123". Both
    // patterns look ahead without consuming what follows, so no digit of the number itself is
    // lost.
    return number.replace(countryCode, "+").replace(germany, "+49 (0)");
}

QString Labelled(const char* label, const QString& value)
{
    // An empty value takes its label with it, so the letterhead has no "Fax: " without a number.
    return value.isEmpty() ? value : label + value;
}

QString BuyerName(const TProperties& buyer)
{
    // Trimming removes the space that is left when one of the names is empty.
    return (buyer.Surname + u' ' + buyer.Name).trimmed();
}

TPaperPage Letterhead(const TProperties& buyer)
{
    // A logo that is switched off or can't be loaded is a null picture, which prints nothing and
    // leaves its place blank.
    return {
        TPaperPicture{{0, 0, 80, 50}, buyer.UseReportLogo ? LoadPicture(buyer.ReportLogoFile) : QImage()},
        TPaperText{{133, 2, 56, 5}, buyer.Company, Justified},
        TPaperText{{133, 7, 56, 5}, BuyerName(buyer), Justified},
        TPaperText{{133, 16, 56, 5}, buyer.Street, Justified},
        TPaperText{{133, 21, 56, 5}, buyer.Postalcode + u' ' + buyer.City, Justified},
        TPaperText{{133, 31, 56, 5}, Labelled("Tel.: ", buyer.Telephone), Justified},
        TPaperText{{133, 36, 56, 5}, Labelled("Fax: ", buyer.Telefax), Justified},
        TPaperText{{133, 41, 56, 5}, Labelled("Mobil: ", buyer.Mobile), Justified},
        TPaperText{{133, 46, 56, 5}, buyer.EMail, Justified},
        TPaperText{{85, 41, 45, 5}, Labelled("St.-Nr.: ", buyer.TaxNumber), Justified},
        TPaperText{{85, 46, 45, 5}, Labelled("UStID.: ", buyer.UStId), Justified},
    };
}

TPaperPage Seller(const TDataEntry& offer)
{
    // The address ends at 85 mm, above the line for postal code and city at 86. Without a
    // telephone number `value(0)` gives an empty text, where an index would be out of range.
    return {
        QRectF(0, 55, 190, 40),
        TPaperText{{2, 57, 25, 5}, "Verkäufer", {12, true}},
        TPaperText{{2, 62, 98, 23}, offer.Address},
        TPaperText{{2, 86, 98, 5}, offer.Postalcode + u' ' + offer.City},
        TPaperText{{110, 62, 20, 5}, "Tel.:", Bold},
        TPaperText{{130, 62, 58, 5}, offer.Telephone.value(0)},
        TPaperText{{110, 68, 20, 5}, "Fax:", Bold},
        TPaperText{{130, 68, 58, 5}, offer.Fax},
    };
}

TPaperPage Vehicle(const TPurchase& purchase, const QString& date)
{
    const TDataEntry& offer = purchase.Offer;
    const QString price = PrintedPrice(offer.Costs);
    constexpr double PriceRoom = 140;
    constexpr double Blank = 1;
    // "EURO" follows right behind the price, so the price's frame is as wide as its text. A price
    // of 18 mm gets 19, and "EURO" starts at 49. The cap keeps "EURO" on the page, as 30 + 140 +
    // 15 is 185 of 190 mm, and a longer price is set smaller.
    const double priceWidth = std::min(TextWidth(price, {}) + Blank, PriceRoom);
    // The labels are fixed, so a field that was cleared for the offer's category leaves its label
    // with a blank beside it.
    return {
        TPaperText{{0, 103, 50, 7}, "Kaufbestätigung", {14, true}},
        TPaperText{{165, 103, 25, 5}, date, {.Alignment = Qt::AlignRight}},
        QRectF(0, 113, 190, 110),
        TPaperText{{2, 115, 28, 5}, "Fahrzeug:", Bold},
        TPaperText{{30, 115, 78, 11}, offer.CarLabel},
        TPaperText{{2, 126, 28, 5}, "Aufbau:", Bold},
        TPaperText{{30, 126, 78, 5}, offer.Build},
        TPaperText{{2, 137, 28, 5}, "Preis:", Bold},
        TPaperText{{30, 137, priceWidth, 5}, price},
        TPaperText{{30 + priceWidth, 137, 15, 5}, "EURO", Bold},
        TPaperText{{30, 142, 95, 5}, offer.IsMwSt ? "MwSt. ausweisbar" : ""},
        TPaperText{{110, 115, 32, 5}, "Erstzulassung:", Bold},
        TPaperText{{142, 115, 46, 5}, offer.ConstructionYear},
        TPaperText{{110, 121, 32, 5}, "KM-Stand:", Bold},
        TPaperText{{142, 121, 46, 5}, offer.Kilometer},
        TPaperText{{110, 127, 32, 5}, "Kraftstoff:", Bold},
        TPaperText{{142, 127, 46, 5}, offer.Fuel},
        TPaperText{{2, 153, 43, 5}, "Beschreibung", Bold},
        TPaperText{{2, 159, 186, 29}, offer.Description},
        TPaperText{{2, 191, 43, 5}, "Zusatzvereinbarungen", Bold},
        TPaperText{{2, 197, 186, 24}, purchase.Agreements},
    };
}

TPaperPage Signatures(const TProperties& buyer, const QString& date)
{
    // The buyer's date and signature both end at 263 mm, on the lines drawn there. The seller's
    // two lines stay blank.
    return {
        TPaperText{{0, 227, 190, 17}, LegalNotice, {8}},
        TPaperPicture{{140, 245, 50, 18}, buyer.UseSignLogo ? LoadPicture(buyer.ReportSignFile) : QImage()},
        TPaperText{{100, 258, 25, 5}, date, {.Points = 11, .Alignment = Qt::AlignRight}},
        QLineF(0, 263, 30, 263),
        TPaperText{{0, 265, 25, 5}, "Datum"},
        QLineF(40, 263, 90, 263),
        TPaperText{{40, 265, 40, 5}, "Unterschrift Verkäufer"},
        QLineF(100, 263, 130, 263),
        TPaperText{{100, 265, 25, 5}, "Datum"},
        QLineF(140, 263, 190, 263),
        TPaperText{{140, 265, 40, 5}, "Unterschrift Käufer"},
    };
}

} // namespace

TPurchase TPurchase::Of(const TDataEntry& offer)
{
    TPurchase purchase = {PrintedFields(offer)};
    // The numbers are read from the untouched `offer` and written to the copy, whose first
    // telephone number is the only one on the page.
    purchase.Offer.Fax = LetterheadNumber(offer.Fax);
    // `first` must not be called on an empty list.
    if (!offer.Telephone.isEmpty())
        purchase.Offer.Telephone.first() = LetterheadNumber(offer.Telephone.first());
    return purchase;
}

void TPurchase::SetSeller(const QString& block)
{
    // An empty block keeps the address that came with the offer.
    if (block.isEmpty())
        return;
    // The place has a line of its own on the page.
    const QString place = Offer.Postalcode + u' ' + Offer.City;
    // With postal code and city both empty, `place` is a single space. Replacing that would turn
    // "Max Muster" into "MaxMuster", so the block is then taken whole.
    Offer.Address = (place.trimmed().isEmpty() ? block : ReplaceFirst(block, place, {})).trimmed();
}

TPaperDocument PurchaseConfirmation(const TPurchase& purchase, const TProperties& buyer, const QString& program,
                                    const QDateTime& now)
{
    // The printed date and the PDF's creation time both come from `now`, so they can't disagree.
    const QString date = DateToText(now.date());
    TPaperPage page;
    // Positions are absolute, so the order of the blocks only decides what is painted first.
    for (const TPaperPage& block :
         {Letterhead(buyer), Seller(purchase.Offer), Vehicle(purchase, date), Signatures(buyer, date)})
        page.insert(page.end(), block.begin(), block.end());
    // The title is left empty, and the PDF's properties then have no entry for it.
    return {
        .Info = {.Subject = program + " - Kaufbestätigung",
                 .Author = BuyerName(buyer),
                 .Program = program,
                 .Created = now},
        .FileName = "Kaufbestaetigung.pdf",
        .Pages = {page},
    };
}
