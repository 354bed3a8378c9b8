/*
 * Compares the JSON that InventoryRequest and PastRequest build from a TSearchEntry with expected
 * texts, and checks the bounds that CorrectedTimespan puts on a period. The first test matches
 * whole requests byte for byte, so the order of the keys counts there; the second parses the
 * request and looks at one key at a time. The requests share the geo data behind Geo(), which is
 * opened on first use from the folder of the test program.
 */
#include "inventory/search_request.h"

#include "base/json.h"
#include "support/feed/open_search.h"
#include "support/testing.h"

#include <QCoreApplication>

namespace {

using S = TSearchEntry;

// A static inside the function is built on the first call, when QCoreApplication can already
// exist; applicationDirPath() needs that object.
const TGeoHandling& Geo()
{
    static const TGeoHandling geo = *TGeoHandling::Open(QCoreApplication::applicationDirPath());
    return geo;
}

} // namespace

TEST(SearchRequest, KeepsTheKeysInOrder)
{
    TSearchEntry search = OpenSearch(sePKW);
    search.CarLabel = "VW";
    search.Model = "Golf";
    search.TextSearch = "Anhänger";
    search.ConstructionYearFrom = "01.04.2014";
    search.ConstructionYearTo = "31.12.2018";
    search.KilometerTo = "150000";
    search.Build = "Kombi";
    search.PowerFrom = "75 kW (102 PS)";
    search.Fuel = "Benzin;Diesel";
    search.Gear = "Schaltgetriebe";
    search.CostsFrom = "5000";
    search.Offeror = ofDealer;
    search.CrashCars = ccDontShow;
    search.IsMwStNew = 1;
    search.PostalCode = "00000";
    search.PostalRadius = "50 km";
    search.DaysOld = "seit 7 Tagen";
    search.Country = "Deutschland";
    search.HasParkAssistance = true;

    // Both requests share head and tail and differ at the start and in the middle: days with order
    // 1 for the inventory, minutes with order 0 for the past. A bound that is not set, such as
    // kmf, is sent as 0. The geo data has no position for 00000, so neither lat nor lon appears.
    const QByteArray head = R"("brand":"VW","model":"Golf","freetext":"Anh\u00e4nger","yocf":"2014-04-01",)"
                            R"("yoct":"2018-12-31","kmf":0,"kmt":150000,"build":5,"color":0,"pwf":75,"pwt":0,)"
                            R"("fuel":["1","2"],"gear":2,"pf":5000,"pt":0,"offeror":2,"crashcars":0,"isvat":"1",)"
                            R"("zip":"00000","radius":50,)";
    const QByteArray tail = R"("country":"DE","hasaircondition":"0","hasnavigation":"0","hasleather":"0",)"
                            R"("hasxenon":"0","hasallwheel":"0","hasepc":"1","hassunroof":"0",)"
                            R"("hasaluminiumwheels":"0","hasseatheating":"0","hastempomat":"0","hashitch":"0",)"
                            R"("hasesp":"0","hasabs":"0","hasatd":"0","hascentrallocking":"0",)"
                            R"("hasparticlefilter":"0","hassportpackage":"0"})";
    EXPECT_EQ(InventoryRequest(search, 1, Geo()), R"({"nm":false,)" + head + R"("timespan":7,"order":1,)" + tail);
    EXPECT_EQ(PastRequest(search, 600min, Geo()), "{" + head + R"("timespaninmin":600,"order":0,)" + tail);
}

TEST(SearchRequest, ReadsEachCriterion)
{
    // QJsonObject::value() returns Undefined for a missing key, so these rows demand that the key
    // is left out, not sent empty.
    const QJsonValue absent = QJsonValue::Undefined;
    const std::tuple<QString S::*, QString, const char*, QJsonValue> cases[] = {
        {&S::Model, "Alle", "model", ""},
        {&S::Model, "320;X1", "model", QJsonArray{"REGEXP('BMW_320')", "X1"}},
        {&S::Model, "1er Reihe (alle)", "model", R"(REGEXP('((1[\d]{2}[\s|id]{1})\s?)'))"},
        {&S::ConstructionYearFrom, "05/2015", "yocf", absent},
        {&S::ConstructionYearFrom, "01.01.1890", "yocf", absent},
        {&S::KilometerTo, "1.000.000", "kmt", 1'000'000},
        {&S::CostsTo, "150.000", "pt", 150'000},
        {&S::Color, "Blau;Rot", "color", QJsonArray{"2", "8"}},
        {&S::Country, "Beliebig", "country", absent},
    };
    for (const auto& [criterion, text, key, expected] : cases) {
        // The make is set for all rows because a model is looked up under it: 320 becomes
        // REGEXP('BMW_320').
        TSearchEntry search{.CarLabel = "BMW"};
        search.*criterion = text;
        EXPECT_TRUE(ParseJsonObject(InventoryRequest(search, 0, Geo()))->value(key) == expected) << text.toStdString();
    }

    const QJsonObject cologne = *ParseJsonObject(InventoryRequest({.PostalCode = "50667"}, 0, Geo()));
    EXPECT_NEAR(cologne["lat"].toString().toDouble(), 50.9, 0.1);
    EXPECT_NEAR(cologne["lon"].toString().toDouble(), 6.95, 0.1);
}

TEST(SearchRequest, LimitsTheTimespan)
{
    EXPECT_EQ(CorrectedTimespan(10h, false), 600min);
    // 30 hours are 1800 minutes and are cut to one day, 1440. With the flag set the bound is three
    // days, so 7200 minutes become 4320, yet a negative period still becomes one day.
    EXPECT_EQ(CorrectedTimespan(30h, false), 1440min);
    EXPECT_EQ(CorrectedTimespan(120h, true), 4320min);
    EXPECT_EQ(CorrectedTimespan(-5min, true), 1440min);
}
