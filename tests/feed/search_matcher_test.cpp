/*
 * Sends variants of the sample car through TSearchMatcher and compares the ID of the search that
 * wins. The helpers start from an open search and set one criterion or a few, so a rejection can
 * be traced to that criterion. A large table pins the limits per vehicle category, and the tests
 * after it cover the choice between several matching searches and the filter by marketplace.
 */
#include "feed/matching/search_matcher.h"

#include "sample_items.h"
#include "support/feed/open_search.h"
#include "support/testing.h"

namespace {

using S = TSearchEntry;

// Returns 0 if no search accepts the car, so the IDs used here must differ from 0. The list must
// not be empty, because the first search gives the type for the matcher.
int Winner(const TSearchEntries& searches, const QJsonObject& changes = {},
           const TSEMarketplaces& marketplaces = AllMarketplaces())
{
    TSearchMatcher matcher(searches.first().Type, searches, marketplaces);
    const TSearchEntry* winner = matcher.ValidWithFilter(CarItem(changes));
    return winner ? winner->ID : 0;
}

// std::type_identity_t keeps the value out of deduction, so the member pointer alone sets TValue
// and a literal such as "VW" converts to QString. Deducing from both would conflict. The search is
// taken by value, which lets calls be nested.
template <class TValue>
TSearchEntry With(TSearchEntry search, TValue S::*criterion, const std::type_identity_t<TValue>& value)
{
    search.*criterion = value;
    return search;
}

template <class TValue>
TSearchEntry With(TSearchEntryType type, TValue S::*criterion, const std::type_identity_t<TValue>& value)
{
    return With(OpenSearch(type), criterion, value);
}

// Puts the centre at 50, 7. The sample car has longitude 7 as well, so changing its lat alone
// moves it straight north.
TSearchEntry Around(TSearchEntryType type, const QString& radius, const QString& country = {})
{
    TSearchEntry search = With(With(type, &S::PostalRadius, radius), &S::Country, country);
    search.PostalCode = "56759";
    search.Lat = 50;
    search.Lon = 7;
    return search;
}

// Turns a distance into a latitude at 111.35 km per degree: 19 km give about 50.1706.
QJsonValue KmNorth(int kilometres)
{
    return 50 + kilometres / 111.35;
}

const QJsonValue Missing = QJsonValue::Null;

} // namespace

TEST(SearchMatcher, EachCriterionDrawsItsLine)
{
    // The same criterion can differ by category. "Beliebig" as CostsTo lets a car pass only with
    // price 0 but puts no limit on seTumbril, and the country "Beliebig" lifts the radius for cars
    // but not for bikes. Radii have their own slack: 20 km takes 19 and refuses 20, 50 km takes
    // 54, and 150 km for tractors takes 159. A registration month counts from its first day, so
    // 05/2015 is too early for a start on 15.05.2015.
    const struct
    {
        TSearchEntry Search;
        const char* Key;
        // Empty where the criterion's text lets none of the tried values through, such as a blank
        // make or the end date "bald".
        QJsonArray Accepted;
        // Empty where the category ignores the criterion; the accepted value is then one that
        // would otherwise fail, such as 90001 km for a trailer limited to 90000.
        QJsonArray Rejected;
    } cases[] = {
        {With(sePKW, &S::CarLabel, "Mercedes-Benz"), "manufacturer", {"MERCEDES BENZ"}, {"VW", Missing}},
        {With(sePKW, &S::CarLabel, ""), "manufacturer", {}, {"VW", ""}},
        {With(With(sePKW, &S::CarLabel, "VW"), &S::Model, "Polo;Golf"), "carlabel", {"VW Golf7"}, {"VW Passat"}},
        {With(seBike, &S::Model, "Monster"), "carlabel", {"Ducati Monster"}, {"Ducati Monsterchen"}},
        {With(seTruckSmall, &S::TextSearch, "vw vw%tdi"), "carlabel", {"VW Golf TDI"}, {"VW Golf TSI"}},
        {With(sePKW, &S::Offeror, ofDealer), "offeror", {2}, {"0", "1"}},
        {With(sePKW, &S::CostsFrom, "5000"), "price", {5000}, {4999, "5000.50", Missing}},
        {With(sePKW, &S::CostsTo, "5000"), "price", {"5000", ""}, {"5001", Missing}},
        {With(sePKW, &S::CostsTo, "Beliebig"), "price", {0}, {1}},
        {With(seTumbril, &S::CostsTo, "Beliebig"), "price", {1, Missing}, {}},
        {With(seCamper, &S::KilometerTo, "90000"), "kilometer", {90000}, {90001}},
        {With(seTrailer, &S::KilometerTo, "90000"), "kilometer", {90001}, {}},
        {With(seTractor, &S::PowerFrom, "75 kW (102 PS)"), "power", {75}, {74}},
        {With(seBike, &S::CapacityFrom, "600"), "ccm", {600}, {599}},
        {With(seTumbril, &S::TotalWeightFrom, "3.5 t"), "overallweight", {3500}, {3499}},
        {With(seTruckSmall, &S::EmissionClass, "Euro 5"), "emissionclass", {5, 6}, {4}},
        {With(sePKW, &S::ConstructionYearFrom, "15.05.2015"), "constructionyear", {"06/2015"}, {"05/2015", "x"}},
        {With(sePKW, &S::ConstructionYearTo, "01.05.2015"),
         "constructionyear",
         {"05/2015"},
         {"06/2015", "x", "01/0001"}},
        {With(seBike, &S::ConstructionYearTo, "01.05.2015"), "constructionyear", {"x"}, {"01/0001"}},
        {With(seBike, &S::ConstructionYearTo, "bald"), "constructionyear", {}, {"05/2015"}},
        {With(sePKW, &S::ConstructionYearTo, "01/2015"), "constructionyear", {"12/2015"}, {"01/2016", "01/1900", ""}},
        {With(sePKW, &S::Build, "Kombi;Limousine"), "build", {"5", "6"}, {"1"}},
        {With(seCamper, &S::Category, "Wohnwagen"), "build", {"9"}, {"5"}},
        {With(seTumbril, &S::Category, ""), "build", {}, {"", "5"}},
        {With(seBike, &S::Color, "Blau;Rot"), "color", {"8"}, {"9"}},
        {With(seTruckBig, &S::Fuel, "Diesel"), "fuel", {"2"}, {"1"}},
        {With(seTractor, &S::Fuel, "Diesel"), "fuel", {"1"}, {}},
        {With(sePKW, &S::Gear, "Schaltgetriebe"), "gear", {"2"}, {"1"}},
        {With(seTumbril, &S::Axes, "2"), "axes", {"2"}, {"3"}},
        {With(seTruckBig, &S::Axes, "mehr als 3"), "axes", {"4"}, {"3"}},
        {With(seTumbril, &S::Axes, "mehr als 3"), "axes", {"1"}, {}},
        {With(sePKW, &S::ClimateType, "Klimaautomatik"), "ctype", {"3", Missing, "", "x"}, {"2", "0"}},
        {With(sePKW, &S::ClimateType, "Klimaanlage"), "ctype", {"2", "manuell"}, {"3"}},
        {With(sePKW, &S::ClimateType, "Klimaanlage oder Automatik"), "hasaircondition", {"1"}, {"0"}},
        {With(sePKW, &S::CrashCars, ccDontShow), "usagestate", {"03"}, {"3", Missing}},
        {With(seBike, &S::CrashCars, ccOnlyShow), "usagestate", {3}, {"1"}},
        {With(sePKW, &S::IsMwStNew, 2), "isvat", {"0"}, {""}},
        {With(seTrailer, &S::IsMwSt, true), "isvat", {"", false}, {0, Missing}},
        {With(sePKW, &S::HasParkAssistance, true), "hasepc", {"1"}, {"0"}},
        {With(seCamper, &S::HasSpeedControl, true), "haspeedcontrol", {"1"}, {"0"}},
        {With(sePKW, &S::Country, "Deutschland;Österreich"), "countrycode", {"D", "DE", "AT"}, {"CH", ""}},
        {Around(sePKW, "20 km"), "lat", {KmNorth(19)}, {KmNorth(20), 0, Missing}},
        {Around(sePKW, "50 km", "Deutschland"), "lat", {KmNorth(54)}, {KmNorth(55)}},
        {Around(seTractor, "150 km"), "lat", {KmNorth(159)}, {KmNorth(160)}},
        {Around(sePKW, "beliebig"), "lat", {}, {KmNorth(1)}},
        {Around(sePKW, "20 km", "Beliebig"), "lat", {KmNorth(500)}, {}},
        {Around(seBike, "20 km", "Beliebig"), "lat", {KmNorth(19)}, {KmNorth(500)}},
    };
    // Has to be a reference into the array, since the row number in the trace is the distance of
    // its address from the start.
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.Key) + ", row " + std::to_string(&test - cases));
        for (const QJsonValue value : test.Accepted)
            EXPECT_EQ(Winner({test.Search}, {{test.Key, value}}), 1) << value.toVariant().toString();
        for (const QJsonValue value : test.Rejected)
            EXPECT_EQ(Winner({test.Search}, {{test.Key, value}}), 0) << value.toVariant().toString();
    }
}

TEST(SearchMatcher, TheFirstSearchWinsACarAndTheLastAnyOtherVehicleDespiteBrokenOnes)
{
    // Searches 1, 3 and 6 hold broken expressions and must drop out without stopping the others.
    // The VW fits 2, 4 and 5, so a car goes to 2 and any other type to 5.
    for (const TSearchEntryType type : VehicleCategories) {
        const TSearchEntries searches = {
            With(OpenSearch(type, 1), &S::CarLabel, "("),   With(OpenSearch(type, 2), &S::CarLabel, "VW"),
            With(OpenSearch(type, 3), &S::TextSearch, "{"), OpenSearch(type, 4),
            With(OpenSearch(type, 5), &S::CarLabel, "v"),   With(OpenSearch(type, 6), &S::TextSearch, "(")};
        EXPECT_EQ(Winner(searches), type == sePKW ? 2 : 5);
        // The carlabel still starts with VW, so the make is judged by manufacturer alone. That
        // leaves 4, whichever end wins.
        EXPECT_EQ(Winner(searches, {{"manufacturer", "Opel"}}), 4);
    }
}

TEST(SearchMatcher, KeepsToTheChosenMarketplaces)
{
    const TSEMarketplaces onlyMobile = TSEMarketplaces().set(mpMobile);
    // Only 2 and a missing platform are turned away. Unknown values pass as mpMobile does, among
    // them 258, although its low byte is 2.
    const std::pair<QJsonValue, int> cases[] = {{1, 1}, {2, 0}, {3, 1}, {"x", 1}, {258, 1}, {Missing, 0}};
    for (const auto& [platform, winner] : cases)
        EXPECT_EQ(Winner({OpenSearch(sePKW)}, {{"platform", platform}}, onlyMobile), winner);
}
