#include "base/numbers.h"
#include "base/text.h"
#include "marketplace/page_parsers.h"
#include "marketplace/page_text.h"

namespace {

constexpr std::pair<bool TDataEntry::*, const char*> EquipmentWords[] = {
    {&TDataEntry::HasNavigation, "Navigationssystem"},
    {&TDataEntry::HasLeather, "Lederausstattung"},
    {&TDataEntry::HasXenon, "Xenonscheinwerfer"},
    {&TDataEntry::HasEPC, "Einparkhilfe"},
    {&TDataEntry::HasSunroof, "Schiebedach"},
    {&TDataEntry::HasAluminiumWheels, "Leichtmetallfelgen"},
    {&TDataEntry::HasAllWheel, "Allradantrieb"},
    {&TDataEntry::IsCrashCar, "Beschädigtes"},
    {&TDataEntry::HasElectricWindowLift, "Fensterheber"},
    {&TDataEntry::HasESP, "Stabilitätskontrolle"},
    {&TDataEntry::HasABS, "ABS"},
};

void ReadAddresses(const QString& page, TDataEntry& offer, const QString& address)
{
    static const TPagePattern id("&id=([0-9]+)");
    static const TPagePattern picture(R"(<img border="1" name="pic_01" src="(https?://[^"\s]*?[0-9].JPG))");

    offer.IntID = id.Find(address, 1).value_or("--");
    offer.URL = address.section("/fahrzeuge/", 0, 0) + "/fahrzeuge/details.html?id=" + offer.IntID;
    offer.PicURL = picture.Find(page, 1).value_or(offer.PicURL);
}

void ReadHeading(const QString& page, TDataEntry& offer)
{
    static const TPagePattern title(R"(<div class="priceBlockHeadLine1">(.*?)</h1>)");
    static const TPagePattern price(R"(<span class="orange-normal">(.*?)EUR</span>)");
    static const TPagePattern build(R"(<div class="firstLine">(.*?),)");

    if (const auto html = title.Find(page))
        offer.CarLabel = RemoveTabsAndBreaks(ReplaceFirst(DecodeHtmlEntities(StripHtmlTags(*html).trimmed()), "—", {}));
    if (const auto html = price.Find(page, 1))
        offer.Costs = RemoveTabsAndBreaks(ReplaceFirst(StripHtmlTags(*html), "&nbsp;", {})).remove(u'.').trimmed();
    if (const auto html = build.Find(page))
        offer.Build = ReplaceFirst(RemoveTabsAndBreaks(DecodeHtmlEntities(StripHtmlTags(*html))).trimmed(), ",", {});
}

void ReadFacts(const QString& page, TDataEntry& offer)
{
    static const TPagePattern mileage(R"(<strong>([\.,0-9]+)&nbsp;km)");
    static const TPagePattern registration("<strong>([0-9]+/[0-9]{4,4})");
    static const TPagePattern fuel("(i)*(beliebig|Benzin|Diesel|Gas (LPG und CNG)|- nur Autogas (LPG)|"
                                   "- nur Erdgas (CNG)|Elektro|Hybrid (Benzin/Elektro)|Wasserstoff|andere)");
    static const TPagePattern power(R"(([0-9]{2,})\s(kW)\s/(.*?)\s[0-9]{2,}\sPS)");
    static const TPagePattern gear("(i)*(Automatik|Schaltgetriebe|Halbautomatik)");
    static const TPagePattern color("(?i)<strong>((i)beige|blau|braun|gelb|gold|grau|gr&#252;n|orange|rot|schwarz|"
                                    "silber|violett|wei&#223;|weiss|gruen|pink)</strong>");

    if (const auto number = mileage.Find(page, 1))
        offer.Kilometer = FormatDottedNumber(KeepDigits(*number)) + " km";
    offer.ConstructionYear = registration.Find(page, 1).value_or(offer.ConstructionYear);
    if (offer.ConstructionYear.isEmpty())
        offer.ConstructionYear = "Neuwagen";
    offer.Fuel = fuel.Find(page).value_or(offer.Fuel);
    if (const auto kilowatts = power.Find(page, 1))
        offer.Power = *kilowatts + " (" + GetPSFromKW(NumberOrZero(*kilowatts)) + " PS)";
    offer.Gear = gear.Find(page).value_or(offer.Gear);
    if (const auto name = color.Find(page, 1))
        offer.Color = CapitalizeWords(DecodeHtmlEntities(*name));
}

void ReadSeller(const QString& page, TDataEntry& offer)
{
    static const TPagePattern postalLine(R"(([0-9]{5})\s{1,}(.*?)<br />)");
    if (const QRegularExpressionMatch line = postalLine.match(page); line.hasMatch()) {
        offer.Postalcode = "D-" + line.captured(1);
        offer.City = DecodeHtmlEntities(StripHtmlTags(line.captured(2)).trimmed());
    }
    offer.Offeror = page.contains(u"Privatanbieter") ? ofPrivate : ofDealer;
}

void ReadEquipment(const QString& page, TDataEntry& offer)
{
    static const TPagePattern block("<strong>Ausstattung: </strong> <br />(.*?)</p>");
    static const TPagePattern negotiable("(Verhandlungsbasis| VP| VHP)");

    const auto html = block.Find(page, 1);
    if (!html)
        return;
    const QString equipment = StripHtmlTags(*html).remove("\n\r");
    for (const auto& [flag, word] : EquipmentWords)
        offer.*flag = equipment.contains(QString(word));
    offer.HasAirCondition = page.contains(u"Klima");
    offer.IsMwSt = page.contains(u"ausweisbar");
    offer.IsVB = page.contains(negotiable);
}

} // namespace

void ParseMobileDocumentOld(const QString& page, TDataEntry& offer, const QString& address, const QDateTime& now)
{
    offer.Marketplace = mpMobile;
    offer.Date = now;
    ReadAddresses(page, offer, address);
    ReadHeading(page, offer);
    ReadFacts(page, offer);
    ReadSeller(page, offer);
    ReadEquipment(page, offer);
}
