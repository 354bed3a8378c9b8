/*
 * Adds each report of the feed to running sums, per category and in total, emits `Changed`, and
 * builds the translated texts from those sums when asked.
 */
#include "vehicle_counters.h"

#include "base/numbers.h"
#include "ui/translation.h"

namespace {

QString Dotted(qint64 count)
{
    return FormatDottedNumber(QString::number(count));
}

} // namespace

void TVehicleCounters::Add(const TParseCounts& counts)
{
    const auto addTo = [&counts](TCounts& sum) {
        sum.Counter += counts.Counter;
        sum.CounterFiltered += counts.CounterFiltered;
    };
    // Other types count in the total alone: after 5 cars and 2 items outside the categories it
    // shows 7, while the categories add up to 5.
    if (IsVehicleCategory(counts.VehicleType))
        addTo(fCategories[counts.VehicleType]);
    addTo(fTotal);
    emit Changed();
}

QString TVehicleCounters::VehicleCounterText() const
{
    return fTranslation.GetMSG(Msg::VehiclesChecked, {Dotted(fTotal.Counter)});
}

QString TVehicleCounters::VehicleCounterFilteredText() const
{
    return fTranslation.GetMSG(Msg::VehiclesMatched, {Dotted(fTotal.CounterFiltered)});
}

QString TVehicleCounters::CategoryText(TSearchEntryType type) const
{
    const TCounts& counts = fCategories[type];
    return fTranslation.GetMSG(Msg::CategoryCounts, {Dotted(counts.Counter), Dotted(counts.CounterFiltered)});
}
