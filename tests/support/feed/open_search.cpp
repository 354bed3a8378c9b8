/*
 * Builds a search entry for tests in which make, model and the listed criteria are set to the
 * values that stand for no restriction.
 */
#include "open_search.h"

TSearchEntry OpenSearch(TSearchEntryType type, int id)
{
    using S = TSearchEntry;
    TSearchEntry search{.Type = type, .ID = id, .IsActive = true, .CarLabel = AllMakes, .Model = AllMakes};
    // The list needs member pointers of one type, or its element type cannot be deduced. A
    // criterion missing here keeps the default of `TSearchEntry` instead of `AnyValue`.
    for (const auto criterion : {&S::Axes,
                                 &S::Build,
                                 &S::Category,
                                 &S::ClimateType,
                                 &S::Color,
                                 &S::EmissionClass,
                                 &S::Fuel,
                                 &S::Gear,
                                 &S::CapacityFrom,
                                 &S::CapacityTo,
                                 &S::ConstructionYearFrom,
                                 &S::ConstructionYearTo,
                                 &S::CostsFrom,
                                 &S::CostsTo,
                                 &S::KilometerFrom,
                                 &S::KilometerTo,
                                 &S::PostalRadius,
                                 &S::PowerFrom,
                                 &S::PowerTo,
                                 &S::TotalWeightFrom,
                                 &S::TotalWeightTo}) {
        search.*criterion = AnyValue;
    }
    return search;
}
