/*
 * Checks the way from feed JSON to offers at three depths: one item read into an entry, a batch
 * matched against searches, and the raw text of a search service's answer. Items come from CarItem
 * with a few keys changed, so a test shows just what it depends on. The fixture writes a price
 * file into a temporary folder, from which the parsers take previous prices. A price is found by
 * platform 2 and listing 4711, which must agree with the sample item's platform and the end of its
 * url.
 */
#include "feed/data_parser.h"
#include "feed/kfz_parser.h"
#include "feed_log.h"
#include "sample_items.h"
#include "support/feed/open_search.h"
#include "support/testing.h"

#include <QJsonDocument>

namespace {

// The sample car stands at 51, 7, one degree of latitude further north, hence the 111 km expected
// below.
constexpr TGeoPosition Dealer{50, 7};
// CarItem removes a key that is changed to null, so this makes a key absent and does not send a
// JSON null.
const QJsonValue Missing = QJsonValue::Null;

// Dereferences the result unchecked, so the changes must leave a readable item.
TDataEntry ReadCar(const QJsonObject& changes = {}, TGeoPosition dealer = Dealer)
{
    return *TOfferReader::ForFeed(sePKW, dealer).Read(CarItem(changes));
}

/// A price file that knows the sample car at 12490.5.
class Parsers : public testing::Test
{
protected:
    Parsers()
    {
        // Has to come before the INSERT, which needs the file and its stats table.
        const TDBPriceHistory createsTheFile(folder.Path(), sePKW);
        TLiteDB(folder.Path("1.dat"), TLiteDB::TOpenMode::CreateUTF16)
            .Exec("INSERT INTO stats (pid, vid, price) VALUES (2, 4711, 12490.5)");
    }

    // Must stay above cars, which is built from its path: members are built in the order of their
    // declaration.
    TTempFolder folder;
    TKFZParser cars{*TConvertHandling::Open(QCoreApplication::applicationDirPath()), folder.Path()};
};

} // namespace

TEST(OfferReader, ReadsACar)
{
    const TDataEntry car = ReadCar();
    const QStringList texts = {car.IntID,     car.Costs, car.Description, car.Address, car.City,  car.Fax,
                               car.Kilometer, car.Power, car.Fuel,        car.Build,   car.Color, car.Gear};
    // The intid lies above 2^53, so reading it as a double would change its last digits. 110 kW
    // are 149.6 PS, rounded to 150. The description comes from the key address, while Address
    // stays empty.
    EXPECT_EQ(texts.join('|'), "90071992547409931|11900|Gepflegt||Köln|+49 221 4710001|150.000 km|110 (150 PS)|Diesel|"
                               "Kombi|Weiß|Schaltgetriebe");
    // Six seconds earlier than the 12:00:10 in the item.
    EXPECT_EQ(car.Date, QDateTime({2024, 5, 1}, {12, 0, 4}));
    EXPECT_EQ(std::tuple(car.ID, car.Marketplace, car.Offeror, car.ClimateType, car.Distance),
              std::tuple(7, mpAutoScout24, ofPrivate, 3, 111));
    // An empty hasesp and a false hasnavigation count as set, like the "1" of hasabs; it is "0"
    // that means unset.
    EXPECT_TRUE(car.HasABS && car.HasESP && car.HasNavigation);
    EXPECT_FALSE(car.HasXenon || car.IsMwSt || car.HasChanged || car.IsCrashCar);

    EXPECT_EQ(ReadCar({{"ctype", Missing}}).ClimateType, 0);
    EXPECT_EQ(ReadCar({{"power", ""}}).Power, " (0 PS)");
    // Without a usable position the distance is 0, and the same holds for a dealer without one.
    EXPECT_EQ(ReadCar({{"lat", ""}, {"lon", "7,5"}}).Distance, 0);
    EXPECT_EQ(ReadCar({}, {}).Distance, 0);
}

TEST(OfferReader, KeepsTheCountryCodeOfNumbers)
{
    // Platform 2 loses the plus of +49 but keeps that of +43. Platform 13 gets 49 put before a
    // number that lacks it, yet an empty number stays empty.
    const std::tuple<int, QString, QString> cases[] = {
        {2, "+49 171 1", "49 171 1"},   {2, "+43 1 1", "+43 1 1"},         {2, "0171 1", "0171 1"},
        {13, "171 4949", "49171 4949"}, {13, "+49171 4949", "49171 4949"}, {13, "", ""},
    };
    for (const auto& [platform, sent, line] : cases) {
        const QStringList lines = ReadCar({{"platform", platform}, {"telephone1", sent}}).Telephone;
        // The empty telephone2 yields no entry. If telephone1 is empty too, the expected text
        // starts with the semicolon, and SkipEmptyParts drops the piece before it.
        EXPECT_EQ(lines, (line + ";0221 4710002").split(';', Qt::SkipEmptyParts)) << sent;
    }
}

TEST(OfferReader, ReadsTopOffers)
{
    const TOfferReader reader = TOfferReader::ForTopOffers(Dealer);
    const TDataEntry car = *reader.Read(CarItem({{"avgp", 13000}, {"platform", 16}}));
    EXPECT_EQ(std::tuple(car.RankedCosts, car.Marketplace, car.SEID, car.IsRankedArea, car.Distance),
              std::tuple("13000", mpMobile, -1, true, 111));
    // The unchanged sample has no avgp and comes from platform 2; it is refused with an empty
    // result.
    EXPECT_FALSE(reader.Read(CarItem()));
}

TEST_F(Parsers, ABadItemLosesOnlyItself)
{
    TSearchEntry search = OpenSearch(sePKW, 9);
    search.DoAppNotify = search.HighlightVehicles = true;
    search.HighlightColor = 255;
    TDataParser parser(sePKW, {.Marketplaces = AllMarketplaces()});
    parser.SetSearches({search});

    // The first five are dropped for one fault each: no platform, not an object, no hasepc, a date
    // without a time, and 30 February.
    const std::vector<TAcceptedOffer> offers = parser.ParseData(
        {CarItem({{"platform", Missing}}), "text", CarItem({{"hasepc", Missing}}), CarItem({{"date", "2024-05-01"}}),
         CarItem({{"date", "2024-02-30 10:00:00"}}), CarItem({{"intid", "good"}})});
    ASSERT_EQ(offers.size(), 1);
    const TDataEntry& offer = offers[0].Offer;
    EXPECT_EQ(std::tuple(offer.IntID, offer.SEID, offer.HighlightVehicle, offer.HighlightColor),
              std::tuple("good", 9, true, 255));
    EXPECT_EQ(offers[0].Flags, TNewDataEntryFlags{.DoAppNotify = true});
}

TEST_F(Parsers, ADroppedItemLogsItsFaultAndTheFamilysLine)
{
    const TFeedLog log;
    for (const TSearchEntryType type : VehicleCategories) {
        TDataParser parser(type, {.Marketplaces = AllMarketplaces()});
        parser.SetSearches({OpenSearch(type)});
        EXPECT_TRUE(parser.ParseData({CarItem({{"date", "2024-02-30 10:00:00"}})}).empty());

        const QStringList lines = TFeedLog::Take();
        ASSERT_FALSE(lines.isEmpty()) << type;
        // The names follow the order of the enumerators from seTruckBig on, because the difference
        // is the index. The types before it log the fault alone.
        const QString family = type >= seTruckBig ? "Error " + QStringList{"TruckBig", "Trailer", "Tractor", "Camper",
                                                                           "Bike"}[type - seTruckBig]
                                                  : QString();
        EXPECT_EQ(lines.size(), family.isEmpty() ? 1 : 2) << lines.join(" / ");
        EXPECT_EQ(lines.last(), family.isEmpty() ? lines.first() : family);
        EXPECT_FALSE(lines.first().startsWith("Error ")) << lines.first();
    }
}

TEST_F(Parsers, PreviousPricesAreShownAndDecideAboutPriceUpdates)
{
    const QJsonArray items = {CarItem({{"intid", "new"}}), CarItem({{"intid", "cheaper"}, {"haschanged", 1}}),
                              CarItem({{"intid", "same"}, {"haschanged", 1}, {"price", 12490}}),
                              CarItem({{"intid", "elsewhere"}, {"haschanged", 1}, {"platform", 4}})};
    // The file knows 12490.5 for the listing. 11900 differs and shows it, 12490 counts as the same
    // price, and platform 4 has no entry. With cvNewAndPriceUpdates a changed offer passes only if
    // a previous price can be shown, so without the history just the new one is left.
    const std::tuple<TCarViewType, bool, QString> cases[] = {
        {cvAll, true, "new=12490,5 cheaper=12490,5 same= elsewhere="},
        {cvNewAndPriceUpdates, true, "new=12490,5 cheaper=12490,5"},
        {cvNewAndPriceUpdates, false, "new="},
    };
    for (const auto& [viewType, hasHistory, expected] : cases) {
        TDataParser parser(sePKW, {.Marketplaces = AllMarketplaces(), .CarViewType = viewType});
        parser.SetSearches({OpenSearch(sePKW)});
        if (hasHistory)
            parser.LoadPriceHistory(folder.Path());
        QStringList found;
        for (const TAcceptedOffer& accepted : parser.ParseData(items))
            found << accepted.Offer.IntID + '=' + accepted.Offer.OldCosts;
        EXPECT_EQ(found.join(' '), expected);
    }
}

TEST_F(Parsers, ReadsTheSearchServicesAnswer)
{
    const QByteArray answer =
        QJsonDocument(QJsonArray{CarItem({{"gear", Missing}}), CarItem({{"fuel", "77"}, {"address", Missing}})})
            .toJson();
    // The item without gear is dropped, while a missing address and the unknown fuel 77 are
    // tolerated. HasChanged becomes true although the item says haschanged 0.
    const TDataEntries offers = cars.ParseJSON(answer, Dealer, -1, true).value();
    ASSERT_EQ(offers.size(), 1);
    const TDataEntry& car = offers[0];
    EXPECT_EQ(std::tuple(car.Fuel, car.OldCosts, car.SEID, car.HasChanged, car.Distance),
              std::tuple("77", "12490,5", -1, true, 111));
    EXPECT_EQ(cars.ParseJSON(answer, Dealer, -1, false)->first().OldCosts, "");

    // "no-data" is a valid answer with zero offers; the texts below are failures and give no value
    // at all.
    EXPECT_EQ(cars.ParseJSON("no-data", Dealer, -1, true), TDataEntries());
    for (const char* unreadable : {"", "error", "{}"})
        EXPECT_FALSE(cars.ParseJSON(unreadable, Dealer, -1, true)) << unreadable;
}
