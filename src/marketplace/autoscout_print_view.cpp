#include "base/text.h"
#include "marketplace/page_parsers.h"
#include "marketplace/page_text.h"

namespace {

void ReadHeading(const QString& page, TDataEntry& offer, const QDateTime& now)
{
    static const TPagePattern picture(R"(https?://[^/"\s]+/images[^"\s]*?.jpg)");
    static const TPagePattern date("[0-9]{2}.[0-9]{2}.[0-9]{4}");
    static const TPagePattern title(
        R"(<div\sid="ctl00_bodyContent_articleCaption_lblHead"\sclass="detail-head">(.*?)</?/div+[^>]*>)");
    static const TPagePattern price(R"(>€\s[0-9]{0,3}\.{0,}[0-9]{1,3},-)");

    offer.PicURL = picture.Find(page).value_or(offer.PicURL);
    if (page.contains(date))
        offer.Date = now;
    if (const auto html = title.Find(page))
        offer.CarLabel = DecodeHtmlEntities(StripHtmlTags(*html).remove("\n\r").trimmed());
    if (const auto text = price.Find(page))
        offer.Costs = KeepDigits(*text);
}

/// The lines of the contact panel that stand before the postal line.
QString AddressLines(QString panel)
{
    static const TPagePattern boldPostalLine("[D](&nbsp;| )[0-9]{5}(.*?)</b>");
    static const TPagePattern blanks(" {2,}");
    static const TPagePattern fromPostalLine(R"([D]+-[0-9]{5}\s{1,}(.*?)\z)");
    static const TPagePattern lineEnds("(\r\n){2,}");

    panel = DecodeHtmlEntities(panel.remove(boldPostalLine)).remove(u'\t');
    panel = StripHtmlTags(panel.replace("</p>", "\r\n").replace(blanks, " "));
    return panel.remove(fromPostalLine).replace(lineEnds, "\r\n");
}

void ReadAddress(const QString& page, TDataEntry& offer)
{
    static const TPagePattern mileage(R"(</?span[^>]*>[0-9]{0,}\.{0,}[0-9]+\s[km]+</?span[^>]*>)");
    static const TPagePattern panel(R"(<div\sid="ctl00_bodyContent_customerInfo_(dealer|private))"
                                    R"(CustomerInfo_contactAddressPanel"(.*?)>(.*?)</div>)");
    static const TPagePattern postalLine(R"([D]&nbsp;([0-9]{5})\s{1,}(.*?)<)");

    if (const auto html = panel.Find(page); html && page.contains(mileage))
        offer.Address = AddressLines(*html);
    if (const QRegularExpressionMatch line = postalLine.match(page); line.hasMatch()) {
        offer.Postalcode = "D-" + line.captured(1);
        offer.City = CapitalizeWords(DecodeHtmlEntities(line.captured(2).trimmed()));
    }
}

void ReadNumbers(const QString& page, TDataEntry& offer)
{
    static const TPagePattern telephone("(?i)Tel.:</span>(.*?)<");
    static const TPagePattern fax("Fax:</b>(.*?)<");

    for (const QRegularExpressionMatch& number : telephone.globalMatch(page))
        AddPhoneNumber(offer, ReplaceFirst(ReplaceFirst(number.captured(1), "Vorwahl", {}), "Telefonnummer", {}));
    if (const auto number = fax.Find(page, 1))
        offer.Fax = NormalizePhoneNumber(*number);
}

void ReadTerms(const QString& page, TDataEntry& offer)
{
    static const TPagePattern equipment("Fahrzeugausstattung:(.*?)</?span+[^>]*>(.*?)</?/span+[^>]*>");
    static const TPagePattern equipmentList(R"(Fahrzeugausstattung:(.*?)<div\sclass="equi-list-glossar">)");
    static const TPagePattern vat("Mwst. ausweisbar|Mwst.ausweisbar");
    static const TPagePattern negotiable("(VB|Verhandlungsbasis| VP| VHP)");

    if (page.contains(equipment) || page.contains(equipmentList)) {
        offer.IsMwSt = page.contains(vat);
        offer.IsVB = page.contains(negotiable);
    }
}

void ReadDescription(const QString& page, TDataEntry& offer)
{
    static const std::pair<QString, TPagePattern> layouts[] = {
        {"Anbieters:", TPagePattern("Anbieters:(.*?)</?span+[^>]*>(.*?)</?/span+[^>]*>")},
        {"Anbieter:", TPagePattern("Anbieter:(.*?)</?div+[^>]*>(.*?)</?/div+[^>]*>")},
    };
    for (const auto& [label, pattern] : layouts) {
        if (const auto html = pattern.Find(page)) {
            const QString text = StripHtmlTags(*html).remove("\n\r").remove(label, Qt::CaseInsensitive);
            offer.Description = RemoveQuoteChars(DecodeHtmlEntities(text).remove(u'\t').remove("\r\n"));
            return;
        }
    }
}

} // namespace

void ParseAutoscoutDocument(const QString& page, TDataEntry& offer, const QDateTime& now)
{
    offer.Marketplace = mpAutoScout24;
    ReadHeading(page, offer, now);
    ReadAddress(page, offer);
    ReadNumbers(page, offer);
    ReadTerms(page, offer);
    ReadDescription(page, offer);
    offer.Offeror = page.contains(u"Info_private") ? ofPrivate : ofDealer;
}
