/*
 * Checks a search before it is saved and reports the first fault as a message id, which Text later
 * turns into words. CheckSearch goes from make and model through breadth and radius to the ranges;
 * the first two checks apply to cars only.
 */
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
    // One criterion is enough to pass, for example a chosen make or a fuel other than AnyValue.
    return car.CarLabel == AllMakes && std::ranges::all_of(criteria, IsAny) && car.Offeror == ofAll &&
           car.CrashCars == ccShow && car.TextSearch.isEmpty();
}

bool DatesAreReversed(const QString& fromText, const QString& toText, TEqualDates equalDates)
{
    const QDate from = TextToDate(fromText);
    const QDate to = TextToDate(toText);
    // A date that cannot be read leaves its end open, so nothing is reversed.
    return from.isValid() && to.isValid() && (from > to || (from == to && equalDates == TEqualDates::Refused));
}

} // namespace

QString TSearchFault::Text(const TTranslationHandling& translation) const
{
    // The name of the range is a message of its own, put in quotes and inserted into the main one.
    return Range ? translation.GetMSG(Message, {u'\'' + translation.GetMSG(*Range) + u'\''})
                 : translation.GetMSG(Message);
}

std::optional<TSearchFault> CheckSearch(const TSearchEntry& search)
{
    const bool isCar = search.Type == sePKW;
    // All makes may go without a model; a single make may not.
    const bool lacksModel = search.CarLabel.isEmpty() || (search.Model.isEmpty() && search.CarLabel != AllMakes);
    if (isCar && lacksModel)
        return TSearchFault{Msg::ChooseMakeAndModel};
    if (isCar && IsTooBroad(search))
        return TSearchFault{Msg::SearchTooBroad};
    const std::optional<TSearchFault> fault = CheckRadius(search);
    return fault ? fault : CheckRanges(search, TEqualDates::Refused);
}

std::optional<TSearchFault> CheckRadius(const TSearchEntry& search)
{
    const bool hasRadius = !IsAny(search.PostalRadius);
    // True when both are given or both are missing. A radius without a postal code compares true
    // with true and goes on to the fault.
    if (hasRadius != search.PostalCode.isEmpty())
        return std::nullopt;
    return TSearchFault{hasRadius ? Msg::RadiusNeedsPostalCode : Msg::PostalCodeNeedsRadius};
}

std::optional<TSearchFault> CheckRanges(const TSearchEntry& search, TEqualDates equalDates)
{
    const std::pair<bool, Msg> ranges[] = {
        {HasLogicalErrors(search.KilometerFrom, search.KilometerTo), Msg::RangeKilometers},
        {HasLogicalErrors(search.CostsFrom, search.CostsTo), Msg::RangePrice},
        {DatesAreReversed(search.ConstructionYearFrom, search.ConstructionYearTo, equalDates),
         Msg::RangeFirstRegistration},
        {HasLogicalErrors(search.PowerFrom, search.PowerTo), Msg::RangePower},
    };
    // With kilometres and price both reversed, the kilometres are reported, as they come first in
    // the array.
    for (const auto& [isReversed, range] : ranges) {
        if (isReversed)
            return TSearchFault{Msg::ReversedRange, range};
    }
    return std::nullopt;
}

bool HasLogicalErrors(const QString& from, const QString& to)
{
    // Without its dots "10.000" counts as 10000, so a range from "10.000" to "5.000" is reversed.
    // Equal values are not, and a text without a number counts as 0.
    const auto valueOf = [](const QString& text) { return FirstWholeNumber(RemoveDots(text)).value_or(0); };
    return !IsAny(from) && !IsAny(to) && valueOf(from) > valueOf(to);
}

QString RemoveDots(QString text)
{
    return text.remove(u'.');
}
