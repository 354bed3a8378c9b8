#include "search_checks.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "ui/translation.h"

#include <algorithm>

namespace {

bool IsAny(const QString& text)
{
    return SameText(text, AnyValue);
}

/// Country, emission class, climate, VAT and equipment narrow too little to count.
bool IsTooBroad(const TSearchEntry& car)
{
    const QString criteria[] = {
        car.ConstructionYearFrom,
        car.ConstructionYearTo,
        car.KilometerFrom,
        car.KilometerTo,
        car.PowerFrom,
        car.PowerTo,
        car.CostsFrom,
        car.CostsTo,
        car.Build,
        car.Color,
        car.Fuel,
        car.Gear,
        car.PostalRadius,
    };
    return car.CarLabel == AllMakes && std::ranges::all_of(criteria, IsAny) && car.Offeror == ofAll &&
           car.CrashCars == ccShow && car.TextSearch.isEmpty();
}

bool DatesDoNotRise(const QString& fromText, const QString& toText)
{
    const QDate from = TextToDate(fromText);
    const QDate to = TextToDate(toText);
    return from.isValid() && to.isValid() && from >= to;
}

} // namespace

QString TSearchFault::Text(const TTranslationHandling& translation) const
{
    return Range ? translation.GetMSG(Message, {u'\'' + translation.GetMSG(*Range) + u'\''})
                 : translation.GetMSG(Message);
}

std::optional<TSearchFault> CheckSearch(const TSearchEntry& search)
{
    const bool isCar = search.Type == sePKW;
    const bool lacksModel = search.CarLabel.isEmpty() || (search.Model.isEmpty() && search.CarLabel != AllMakes);
    const bool hasRadius = !IsAny(search.PostalRadius);

    const std::pair<bool, TSearchFault> checks[] = {
        {isCar && lacksModel, {Msg::ChooseMakeAndModel}},
        {isCar && IsTooBroad(search), {Msg::SearchTooBroad}},
        {hasRadius && search.PostalCode.isEmpty(), {Msg::RadiusNeedsPostalCode}},
        {!hasRadius && !search.PostalCode.isEmpty(), {Msg::PostalCodeNeedsRadius}},
        {HasLogicalErrors(search.KilometerFrom, search.KilometerTo), {Msg::ReversedRange, Msg::RangeKilometers}},
        {HasLogicalErrors(search.CostsFrom, search.CostsTo), {Msg::ReversedRange, Msg::RangePrice}},
        {DatesDoNotRise(search.ConstructionYearFrom, search.ConstructionYearTo),
         {Msg::ReversedRange, Msg::RangeFirstRegistration}},
        {HasLogicalErrors(search.PowerFrom, search.PowerTo), {Msg::ReversedRange, Msg::RangePower}},
    };
    for (const auto& [fails, fault] : checks) {
        if (fails)
            return fault;
    }
    return std::nullopt;
}

bool HasLogicalErrors(const QString& from, const QString& to)
{
    return !IsAny(from) && !IsAny(to) && FirstWholeNumber(from).value_or(0) > FirstWholeNumber(to).value_or(0);
}
