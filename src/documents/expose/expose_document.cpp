/*
 * Turns an offer into the values that the edit page starts with, and the edited values into a
 * paper document. ExposeDocument puts together a cover, a data page and perhaps a picture page,
 * then adds the same header and footer to each. The frames are fixed: the header ends at 36 and
 * the footer begins at 265, so what a page shows itself has to stay between the two.
 */
#include "expose_document.h"

#include "base/text.h"
#include "documents/offer_texts.h"
#include "documents/paper/paper_painter.h"

namespace {

/// A file name has 255 bytes, of which "Expose_" and ".pdf" take 11; the titles stay as short as they always were.
constexpr int MaxFileTitle = 237;

constexpr TTextStyle Bold = {.IsBold = true};
constexpr TTextStyle Title = {18, true, Qt::AlignCenter};
constexpr TTextStyle Footer = {.Points = 9, .Alignment = Qt::AlignHCenter};

QString ContactLine(const TProperties& dealer)
{
    // An empty value drops its label and separator too: with telephone 12, no fax and mobile 34,
    // the line starts "Tel: 12, Mobil: 34, ".
    const auto part = [](const char* label, const QString& value, const char* end) {
        return value.isEmpty() ? value : label + value + end;
    };
    return part("Tel: ", dealer.Telephone, ", ") + part("Fax: ", dealer.Telefax, ", ") +
           part("Mobil: ", dealer.Mobile, ", ") + part("E-Mail: ", dealer.EMail, "");
}

TPaperPage HeaderAndFooter(const TProperties& dealer)
{
    // Indexed by ExposeLogoAlign, so the order must match the button ids in THeaderPictureBox.
    // Values other than 0 to 2 make at() throw.
    constexpr std::array Alignments = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    return {
        TPaperPicture{{0, 0, 190, 36}, LoadPicture(dealer.ExposeLogo), Alignments.at(dealer.ExposeLogoAlign)},
        TPaperText{{0, 265, 190, 4}, dealer.Company, Footer},
        TPaperText{{0, 269, 190, 4}, dealer.Street + ", " + dealer.Postalcode + u' ' + dealer.City, Footer},
        TPaperText{{0, 273, 190, 4}, ContactLine(dealer), Footer},
    };
}

TPaperPage Cover(const TExposeContent& content)
{
    return {
        TPaperText{{0, 47, 190, 11}, "Fahrzeug-Exposé", {24, true, Qt::AlignHCenter}},
        TPaperPicture{{5, 71, 170, 120}, LoadPicture(content.MainPicture)},
        TPaperText{{0, 194, 180, 19}, content.Vehicle.CarLabel, {18, true, Qt::AlignHCenter}},
    };
}

TPaperText Heading(const TExposeContent& content)
{
    return {{0, 37, 190, 13}, content.Vehicle.CarLabel, Title};
}

TPaperPage DataPage(const TExposeContent& content)
{
    const TDataEntry& vehicle = content.Vehicle;
    TPaperPage page = {Heading(content)};
    // A label 43 wide and a value 45 wide make a column of 88, so the two columns span 2 to 90 and
    // 100 to 188.
    const auto addFact = [&page](double left, double top, const char* label, const QString& value) {
        page.emplace_back(TPaperText{{left, top, 43, 5}, label, Bold});
        page.emplace_back(TPaperText{{left + 43, top, 45, 5}, value});
    };
    addFact(2, 68, "Erstzulassung:", vehicle.ConstructionYear);
    addFact(2, 73, "Kilometerstand:", vehicle.Kilometer);
    addFact(2, 78, "Leistung (kW / PS):", vehicle.Power);
    addFact(100, 68, "Kraftstoffart:", vehicle.Fuel);
    addFact(100, 73, "Karosserie:", vehicle.Build);
    addFact(100, 78, "Farbe:", vehicle.Color);
    page.insert(page.end(),
                {
                    TPaperText{{2, 95, 43, 5}, "Beschreibung:", Bold},
                    TPaperText{.Frame = {2, 101, 186, 110}, .Text = content.DescriptionHtml, .IsHtml = true},
                    TPaperText{{2, 216, 108, 9}, "Unser Angebotspreis:", {18, true}},
                    TPaperText{{2, 225, 108, 4}, vehicle.IsMwSt ? "in EUR, MwSt. aus." : "in EUR", {9}},
                    TPaperText{{111, 216, 77, 16}, vehicle.Costs, {36, true}},
                });
    return page;
}

TPaperPage PicturePage(const TExposeContent& content)
{
    // Two columns and three rows for frames of 90 by 68; the last row ends at 260, above the
    // footer.
    constexpr std::array<QPointF, TExposeContent::MaxPictures> Corners = {
        {{3, 52}, {97, 52}, {3, 122}, {97, 122}, {3, 192}, {97, 192}}};
    TPaperPage page = {Heading(content)};
    // All six frames are added even for fewer pictures: value() gives an empty path past the end
    // of the list.
    for (int index = 0; index < std::ssize(Corners); ++index)
        page.emplace_back(TPaperPicture{{Corners[index], QSizeF(90, 68)}, LoadPicture(content.Pictures.value(index))});
    return page;
}

} // namespace

TDataEntry ExposeVehicle(const TDataEntry& offer)
{
    TDataEntry vehicle = PrintedFields(offer);
    vehicle.Costs = PrintedPrice(offer.Costs, ",-");
    // TDescriptionEditor does not let these brackets be typed either.
    vehicle.Description.remove(u'[').remove(u']');
    // With both fields empty, the data page still prints their labels.
    if (offer.Type != sePKW)
        vehicle.Power = vehicle.Color = QString();
    return vehicle;
}

QString MakeFileTitle(const QString& title, const QDateTime& now)
{
    static const QRegularExpression replaced(R"([ /\\*?"<>|[:cntrl:]])");
    static const QRegularExpression dropped("[,:;.]");
    // The dots go after the cut, so the result may be shorter than the limit. "Kombi 1.9 TD/4x4"
    // becomes "Kombi_19_TD_4x4"; a title of dots alone ends up empty and gives way to the time,
    // which is written without colons as they are not allowed in every file system.
    const QString cleaned = KeepPrintableASCII(title).replace(replaced, "_").left(MaxFileTitle).remove(dropped);
    return cleaned.isEmpty() ? now.toString(u"yyyy-MM-dd_HH-mm-ss") : cleaned;
}

TPaperDocument ExposeDocument(const TExposeContent& content, TPaperInfo info)
{
    info.Author = content.Dealer.Company;
    TPaperDocument document = {
        .Info = info,
        .FileName = "Expose_" + MakeFileTitle(content.Vehicle.CarLabel, info.Created) + ".pdf",
        .Pages = {Cover(content), DataPage(content)},
    };
    // A single picture is already on the cover if it is the main one, which is also part of this
    // list.
    if (content.Pictures.size() > 1)
        document.Pages.push_back(PicturePage(content));
    // Built once and copied into the pages, so the header picture is loaded a single time.
    const TPaperPage frame = HeaderAndFooter(content.Dealer);
    for (TPaperPage& page : document.Pages)
        page.insert(page.end(), frame.begin(), frame.end());
    return document;
}
