/*
 * Checks the rules a search has to pass before it is accepted. The range comparison and the
 * removal of dots are tested alone, then CheckSearch is run on an otherwise open car search with a
 * few fields changed.
 */
#include "masks/search_checks.h"

#include "support/testing.h"

namespace {

// Every range and choice stands at "any", so a test sees only the fault it sets itself. Fields not
// named here, such as the postal code, stay empty.
TSearchEntry OpenCarSearch()
{
    TSearchEntry car{.CarLabel = AllMakes};
    for (QString* text : {&car.Build, &car.Color, &car.Fuel, &car.Gear, &car.ConstructionYearFrom,
                          &car.ConstructionYearTo, &car.CostsFrom, &car.CostsTo, &car.KilometerFrom, &car.KilometerTo,
                          &car.PowerFrom, &car.PowerTo, &car.PostalRadius})
        *text = AnyValue;
    return car;
}

TEST(SearchChecks, ReadEachEndOfARangeOnItsOwn)
{
    // The ends compare as numbers: "50" to "9" is reversed, though as text "50" sorts first. Equal
    // ends are fine, and an end without a number makes no fault.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"10.000", "5.000", true},        {"5000", "10.000", false},
        {"5000", "5000", false},          {"50", "9", true},
        {"1.000.000", "5.000", true},     {"150 kW (204 PS)", "75 kW (102 PS)", true},
        {"75 kW (102 PS)", "121", false}, {"121", "75 kW (102 PS)", true},
        {"5000", "Beliebig", false},
    };
    for (const auto& [from, to, isReversed] : cases)
        EXPECT_EQ(HasLogicalErrors(from, to), isReversed) << from << " to " << to;
}

TEST(SearchChecks, RemoveEveryDot)
{
    // Only dots go; blanks and brackets stay.
    const std::pair<const char*, const char*> cases[] = {
        {"1.000.000", "1000000"}, {"..5.", "5"}, {"75 kW (102 PS)", "75 kW (102 PS)"}, {"", ""}, {"...", ""},
    };
    for (const auto& [text, removed] : cases)
        EXPECT_EQ(RemoveDots(text), removed) << text;
}

TEST(SearchChecks, FindTheFirstFault)
{
    using T = TSearchEntry;
    const auto range = [](Msg name) { return TSearchFault{Msg::ReversedRange, name}; };
    // With kilometres and price both reversed, the kilometres are reported, so the order of the
    // checks matters. First registration is stricter than HasLogicalErrors: the same date at both
    // ends is already a fault. Country and emission class alone leave a search too broad, while a
    // text search alone is enough.
    const std::pair<std::vector<std::pair<QString T::*, const char*>>, std::optional<TSearchFault>> cases[] = {
        {{{&T::Country, "Italien"}, {&T::EmissionClass, "Euro 6"}}, TSearchFault{Msg::SearchTooBroad}},
        {{{&T::CarLabel, "Audi"}}, TSearchFault{Msg::ChooseMakeAndModel}},
        {{{&T::TextSearch, "Scheckheft"}}, {}},
        {{{&T::PostalRadius, "50 km"}}, TSearchFault{Msg::RadiusNeedsPostalCode}},
        {{{&T::PostalRadius, "50 km"}, {&T::PostalCode, "50667"}}, {}},
        {{{&T::Fuel, "Diesel"}, {&T::PostalCode, "50667"}}, TSearchFault{Msg::PostalCodeNeedsRadius}},
        {{{&T::KilometerFrom, "9"}, {&T::KilometerTo, "8"}, {&T::CostsFrom, "9"}, {&T::CostsTo, "8"}},
         range(Msg::RangeKilometers)},
        {{{&T::CostsFrom, "9"}, {&T::CostsTo, "8"}}, range(Msg::RangePrice)},
        {{{&T::ConstructionYearFrom, "01.03.2015"}, {&T::ConstructionYearTo, "01.03.2015"}},
         range(Msg::RangeFirstRegistration)},
        {{{&T::ConstructionYearFrom, "01.03.2015"}, {&T::ConstructionYearTo, "01.04.2015"}}, {}},
        {{{&T::PowerFrom, "150"}, {&T::PowerTo, "75"}}, range(Msg::RangePower)},
    };
    for (const auto& [values, fault] : cases) {
        TSearchEntry search = OpenCarSearch();
        // The rows name fields by pointer to member, so one loop can set different ones.
        for (const auto& [field, text] : values)
            search.*field = text;
        EXPECT_EQ(CheckSearch(search), fault) << values.back().second;
    }
}

} // namespace
