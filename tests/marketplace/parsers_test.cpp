/*
 * Feeds small hand-written pages to the text helpers, the page parsers and the seller readers, and
 * compares the fields they fill. The helpers come first because the parsers' expected values show
 * the same normalised numbers and decoded entities. Parsers write into an offer the caller passes
 * in, so what they do with values already there is part of their behaviour. A last test runs them
 * over pages that hold nothing to find.
 */
#include "marketplace/page_parsers.h"
#include "marketplace/page_text.h"
#include "marketplace/seller_blocks.h"
#include "support/testing.h"

#include <QRandomGenerator>

namespace {

const QDateTime Now({2026, 3, 10}, {9, 30});

TEST(PageText, BracketsOnlyTheZeroBehindTheCountryCode)
{
    // Brackets need a leading plus and a country code with a zero behind it: "+49 0171" gives
    // "49(0)171", but "0171 49 0345" keeps its zero bare. Code 39 is left alone, as Italian
    // numbers keep that zero when dialled from abroad. Letters, dots and colons stay, as
    // "Tel.:0171" shows.
    const std::pair<QString, QString> cases[] = {
        {"+49 0171 / 123-45 67", "49(0)1711234567"},
        {"+49 (0) 30 - 12 34 56", "49(0)30123456"},
        {"+49 0 171 1234", "49(0)1711234"},
        {"+43 0 664 1234", "43(0)6641234"},
        {"+39 06 1234", "39061234"},
        {"030/1234-5", "03012345"},
        {"0171 123 0 45", "0171123045"},
        {"0171 49 0345", "0171490345"},
        {"Tel.: 0171", "Tel.:0171"},
        {"", ""},
    };
    for (const auto& [number, normalized] : cases)
        EXPECT_EQ(NormalizePhoneNumber(number), normalized);
}

TEST(PageText, CleansFragments)
{
    // A "<" followed by a blank and a tag that is never closed are text and have to survive.
    EXPECT_EQ(StripHtmlTags("a < b <br/>c</p><open"), "a < b c<open");
    // Only a letter after a blank or at the start is raised, so "a-b" becomes "A-b", and "über"
    // stays small.
    EXPECT_EQ(CapitalizeWords(" bad homburg a-b über"), " Bad Homburg A-b über");
    // The order of replacement shows here: "&amp;auml;" is decoded twice to "ä", while
    // "&amp;quot;" stops at "&quot;". Names are case-sensitive, and 128 is read as the euro sign
    // of Windows-1252.
    EXPECT_EQ(DecodeHtmlEntities("&amp;auml; &amp;quot; &AMP; &icirc;&nbsp;&#128;"), "ä &quot; &AMP; &icirc; €");
    EXPECT_EQ(DecodeHtmlEntities("&Ecirce;&Ecirc;&Icirce;&Icirc;&uacude;&uacute;"), "ÊÊÎÎúú");
}

TEST(PageParsers, EachTreatsKnownNumbersInItsOwnWay)
{
    const QString page = R"({"a":1,"price":12990,"priceCurrency":"EUR","telephone":" +49 030 1234"}
        <div data-type="description"><b>Top</b> gepflegt</div><a href="TEL://+4940555">Tel.: 089 / 77-7</a>)";
    // Parses the same page twice into an offer that already has the number "1", which tells
    // adding, adding once and replacing apart.
    const auto twice = [&page](TPageParser parser) {
        TDataEntry offer;
        offer.Telephone = {"1"};
        parser(page, offer);
        parser(page, offer);
        return offer;
    };
    const TDataEntry autoscout = twice(ParseAutoscoutData);
    EXPECT_EQ(autoscout.Telephone, QStringList({"1", "49(0)301234"}));
    EXPECT_EQ(autoscout.Costs, "12990");
    EXPECT_EQ(autoscout.Description, "Top gepflegt");
    // The number comes from the link's target and is added on every pass. ParseWebMobil24Data
    // reads the link's text instead and replaces the list.
    EXPECT_EQ(twice(ParseQuokaData).Telephone, QStringList({"1", "4940555", "4940555"}));
    EXPECT_EQ(twice(ParseWebMobil24Data).Telephone, QStringList{"089777"});
}

TEST(PageParsers, ReadMobilesPrintView)
{
    const QString page = R"(<div class="priceBlockHeadLine1"><h1>VW K&auml;fer</h1>
        <img border="1" name="pic_01" src="http://i1.example/a_1.JPG"><span class="orange-normal">12.990&nbsp;EUR</span>
        <div class="firstLine"> Limousine, <strong>120.000&nbsp;km</strong><strong>05/2015</strong> Diesel
        75 kW / 102 PS Automatik <strong>gr&#252;n</strong> Privatanbieter 10115 Berlin<br />
        <strong>Ausstattung: </strong> <br />ABS, Schiebedach</p> Klima Xenonscheinwerfer Verhandlungsbasis)";
    TDataEntry car;
    // The id is taken from this address, not from the page, and the car's URL becomes the details
    // page with the same id.
    ParseMobileDocumentOld(page, car, "http://m.example/fahrzeuge/printView.html?lang=de&id=1234567", Now);
    EXPECT_EQ(QStringList({car.IntID, car.URL, car.PicURL, car.CarLabel, car.Costs, car.Build, car.Kilometer,
                           car.ConstructionYear, car.Fuel, car.Power, car.Gear, car.Color, car.Postalcode, car.City}),
              QStringList({"1234567", "http://m.example/fahrzeuge/details.html?id=1234567", "http://i1.example/a_1.JPG",
                           "VW Käfer", "12990", "Limousine", "120.000 km", "05/2015", "Diesel", "75 (102 PS)",
                           "Automatik", "Grün", "D-10115", "Berlin"}));
    EXPECT_TRUE(car.HasABS && car.HasSunroof && car.HasAirCondition && car.IsVB);
    // The page does contain "Xenonscheinwerfer", so that word alone doesn't set the flag.
    EXPECT_FALSE(car.HasXenon || car.IsMwSt);
    EXPECT_EQ(car.Offeror, ofPrivate);
}

TEST(PageParsers, ReadAutoscoutsPrintView)
{
    // The literals are joined without a line break where one would change the markup between two
    // tags. The empty paragraph and the double blank are there to be dropped from the address.
    const QString page = R"(<div id="ctl00_bodyContent_articleCaption_lblHead" class="detail-head"> Audi A4 </div>
        <b>€ 12.990,-</b><span>90.000 km</span>)"
                         R"(<div id="ctl00_bodyContent_customerInfo_privateCustomerInfo_contactAddressPanel">)"
                         R"(<p>Eva Roth</p><p></p><p>Am  Markt 1</p><b>D&nbsp;61348 bad homburg</b></div>
        <span>Tel.:</span>+49 030 111<br><span>Tel.:</span>Vorwahl 0171 222<br><b>Fax:</b> 030 333<br>
        Fahrzeugausstattung:<span>ABS</span> Mwst. ausweisbar Anbieters:<span>"Wie neu"</span>)";
    TDataEntry car;
    ParseAutoscoutDocument(page, car, Now);
    EXPECT_EQ(
        QStringList({car.CarLabel, car.Costs, car.Address, car.Postalcode, car.City, car.Fax, car.Description}),
        QStringList({"Audi A4", "12990", "Eva Roth\r\nAm Markt 1\r\n", "D-61348", "Bad Homburg", "030333", "Wie neu"}));
    // The word before the second number is removed, and the fax number must not land in this list.
    EXPECT_EQ(car.Telephone, QStringList({"49(0)30111", "0171222"}));
    EXPECT_TRUE(car.IsMwSt);
    EXPECT_EQ(car.Offeror, ofPrivate);
}

TEST(SellerBlocks, KeepOnlyNameAndStreet)
{
    // The rating count in brackets, the town and the telephone number are left out, and no line
    // break follows the street.
    EXPECT_EQ(MobileSeller(R"(<div id="rbt-top-dealer-info"><h4>Roth &amp; Sohn(12)</h4><p>Am Markt 1<br/>)"
                           "DE-10115 Berlin</p><p>Tel.: 030 1</p></div>"),
              "Roth & Sohn\r\nAm Markt 1");
    // The lone "D" and the postal code stand on separate lines, and the reader still has to stop
    // before them.
    EXPECT_EQ(AutoscoutSeller(R"(<div ng-controller="customerDataCtrl as customerData">Privater Anbieter
        <b>Eva Roth</b>(3 Bewertungen)

        Am Markt 1
        D
        50667 Köln
        Tel.: +49 (0)221 1234<div id="SellerLocation">)"),
              "Eva Roth\r\nAm Markt 1");
}

TEST(PageParsers, FindNothingInEmptyHugeAndGarbagePages)
{
    QString garbage;
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    QRandomGenerator random(1);
    while (garbage.size() < 100'000)
        garbage += QChar(random.bounded(0x10000));
    // The middle page is three million characters of divs that never close, which exposes searches
    // that recurse or rescan the rest for every tag.
    for (const QString& page : {QString(), QString("<div>x").repeated(500'000), garbage}) {
        TDataEntry offer;
        for (const TPageParser parser :
             {ParseAutoscoutData, ParseKleinanzeigenData, ParseQuokaData, ParseWebMobil24Data})
            parser(page, offer);
        ParseAutoscoutDocument(page, offer, Now);
        ParseMobileDocumentOld(page, offer, {}, Now);
        EXPECT_EQ(offer.Telephone.join("") + offer.Costs + offer.CarLabel + offer.Description, "");
        EXPECT_EQ(MobileSeller(page) + AutoscoutSeller(page) + KleinanzeigenSeller(page), "");
    }
}

} // namespace
