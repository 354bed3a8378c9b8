#include "columns.h"

#include "base/numbers.h"
#include "base/text.h"
#include "resultlist/list_texts.h"

namespace {

using T = TDataEntry;

// Sort keys. What cannot be read counts as 0, so that every pair of rows has an order.

template <auto Field>
TSortKey ByOrdinal(const T& offer)
{
    return {static_cast<double>(offer.*Field)};
}

/// Only the letters A to Z are folded; all others sort by their code.
template <auto Field>
TSortKey ByText(const T& offer)
{
    QString text = offer.*Field;
    for (QChar& letter : text) {
        if (letter >= u'a' && letter <= u'z')
            letter = letter.toUpper();
    }
    return {.Text = text};
}

template <auto Value>
TSortKey ByDecimal(const T& offer)
{
    return {ParsePrice(std::invoke(Value, offer)).value_or(0)};
}

template <auto Field>
TSortKey ByFirstNumber(const T& offer)
{
    return {static_cast<double>(FirstWholeNumber(offer.*Field).value_or(0))};
}

TSortKey ByDate(const T& offer)
{
    return {offer.Date.isValid() ? static_cast<double>(offer.Date.toMSecsSinceEpoch()) : 0};
}

/// Months since December 1899, where a text that is no "MM/YYYY" stands. Two-digit years lie before it.
TSortKey ByFirstRegistration(const T& offer)
{
    static const QRegularExpression monthForm(R"((\d{1,2}))");
    static const QRegularExpression yearForm(R"(/(\d{2,4}))");
    const QString& text = offer.ConstructionYear;
    if (!text.contains(u'/'))
        return {};

    const auto numberOrOne = [&](const QRegularExpression& form) {
        const QString digits = ExtractRegEx(form, text);
        return digits.isEmpty() ? 1 : digits.toInt();
    };
    const int month = numberOrOne(monthForm);
    const int year = numberOrOne(yearForm);
    return {QDate::isValid(year, month, 1) ? (year - 1900) * 12.0 + month : 0};
}

// Cell texts.

template <auto Field>
QString Plain(const T& offer)
{
    return offer.*Field;
}

template <auto Field>
QString Euros(const T& offer)
{
    return PriceText(offer.*Field);
}

QString JoinValueAndUnit(const QString& value, const char* pattern)
{
    return value.isEmpty() || value == u"0" ? QString() : QString(pattern).arg(value);
}

QString MarginText(const T& offer)
{
    const QString profit = offer.Profit();
    return profit.toLongLong() > 0 ? PriceText(profit) : QString();
}

QString OfferorText(const T& offer)
{
    constexpr const char* Names[] = {"", "Privat", "Händler"};
    return Names[offer.Offeror];
}

template <auto Field>
constexpr TColumn TextColumn(const char* caption, int width, int minWidth, int maxWidth,
                             TCellKind kind = TCellKind::Text)
{
    return {caption, width, minWidth, maxWidth, ByText<Field>, Plain<Field>, kind};
}

template <auto Field>
constexpr TColumn NumberColumn(const char* caption, int width, int minWidth, int maxWidth)
{
    return {caption, width, minWidth, maxWidth, ByFirstNumber<Field>, Plain<Field>};
}

template <auto Field>
constexpr TColumn DecimalColumn(const char* caption, int width, int minWidth, int maxWidth)
{
    return {caption, width, minWidth, maxWidth, ByDecimal<Field>, Plain<Field>};
}

constexpr TColumn Market = {"Börse", 45, 45, 45, ByOrdinal<&T::Marketplace>, nullptr, TCellKind::Marketplace};
constexpr TColumn Date = {"Datum", 60, 60, 120, ByDate, nullptr, TCellKind::Date};
constexpr TColumn Zip = TextColumn<&T::Postalcode>("PLZ", 50, 45, 80, TCellKind::Identity);
constexpr TColumn Title = TextColumn<&T::CarLabel>("Fahrzeug", 140, 130, 650, TCellKind::Identity);
constexpr TColumn Build = TextColumn<&T::Build>("Aufbau", 85, 50, 150);
constexpr TColumn Year = {"EZ", 50, 45, 60, ByFirstRegistration, Plain<&T::ConstructionYear>};
constexpr TColumn Price = {"Preis", 65, 50, 120, ByDecimal<&T::Costs>, Euros<&T::Costs>, TCellKind::Price};
constexpr TColumn Rated = {"VK", 65, 50, 120, ByDecimal<&T::RankedCosts>, Euros<&T::RankedCosts>};
constexpr TColumn Margin = {"Marge", 90, 60, 130, ByDecimal<&T::Profit>, MarginText, TCellKind::Margin};
constexpr TColumn Offeror = {"Anbieter", 50, 40, 85, ByOrdinal<&T::Offeror>, OfferorText};
constexpr TColumn Km = NumberColumn<&T::Kilometer>("KM", 65, 50, 95);
constexpr TColumn Power = NumberColumn<&T::Power>("KW", 70, 55, 90);
constexpr TColumn Gear = TextColumn<&T::Gear>("Getriebe", 65, 50, 110);
constexpr TColumn BikeGear = TextColumn<&T::Gear>("Getriebe", 70, 50, 110);
constexpr TColumn Fuel = TextColumn<&T::Fuel>("Kraftstoff", 50, 10, 90);
constexpr TColumn Color = TextColumn<&T::Color>("Farbe", 50, 10, 90);
constexpr TColumn Crash = {"Unfall", 45, 45, 45, ByOrdinal<&T::IsCrashCar>, nullptr, TCellKind::Accident};
constexpr TColumn Axes = NumberColumn<&T::Axes>("Achsen", 50, 40, 85);
constexpr TColumn Weight = NumberColumn<&T::TotalWeight>("zGG", 50, 50, 95);
constexpr TColumn Cargo = NumberColumn<&T::Cargo>("Nutzlast", 50, 50, 85);
// Semi-trailers and big trucks give their weights in tonnes, with a decimal comma.
constexpr TColumn SemiTrailerWeight = DecimalColumn<&T::TotalWeight>("zGG", 50, 50, 95);
constexpr TColumn SemiTrailerCargo = DecimalColumn<&T::Cargo>("Nutzlast", 50, 50, 85);
constexpr TColumn TruckCargo = DecimalColumn<&T::TotalWeight>("Nutzlast", 50, 50, 85);
constexpr TColumn Distance = {
    "Entfernung", 60, 60, 120, ByOrdinal<&T::Distance>, [](const T& offer) { return DistanceText(offer.Distance); },
};
constexpr TColumn Emission = {
    "Schadstoffklasse",
    60,
    60,
    120,
    ByDecimal<&T::EmissionClass>,
    [](const T& offer) { return JoinValueAndUnit(offer.EmissionClass, "EURO %1"); },
};
constexpr TColumn Capacity = {
    "Hubraum",
    60,
    60,
    120,
    ByDecimal<&T::CubicCapacity>,
    [](const T& offer) { return JoinValueAndUnit(offer.CubicCapacity, "%1 cm³"); },
};
constexpr TColumn BikeCapacity = {
    "Hubraum", 55, 40, 90, ByFirstNumber<&T::CA>, [](const T& offer) -> QString { return offer.CA + " ccm"; },
};
constexpr TColumn Doors = {
    "Türen", 50, 50, 120, ByDecimal<&T::Doors>, [](const T& offer) { return JoinValueAndUnit(offer.Doors, "%1"); },
};

// clang-format off
constexpr TColumn Cars[] = {Market, Date, Zip, Title, Build, Year, Price, Offeror, Km, Power, Gear, Fuel, Color, Crash,
                            Distance, Emission, Capacity, Doors};
constexpr TColumn RatedCars[] = {Market, Date, Zip, Title, Build, Year, Price, Rated, Margin, Offeror, Km, Power, Gear,
                                 Fuel, Color, Crash, Distance, Emission, Capacity, Doors};
constexpr TColumn Trailers[] = {Market, Date, Zip, Title, Year, Price, Offeror, Axes, Weight, Cargo, Crash, Distance};
constexpr TColumn SemiTrailers[] = {Market, Date, Zip, Title, Year, Price, Offeror, Axes, SemiTrailerWeight,
                                    SemiTrailerCargo, Crash, Distance};
constexpr TColumn Vans[] = {Market, Date, Zip, Title, Build, Year, Price, Offeror, Km, Power, Gear, Fuel, Color, Crash,
                            Distance};
constexpr TColumn Trucks[] = {Market, Date, Zip, Title, Build, Year, Price, Offeror, Km, Power, Gear, Fuel, TruckCargo,
                              Crash, Distance};
constexpr TColumn Campers[] = {Market, Date, Zip, Title, Year, Price, Offeror, Km, Power, Gear, Fuel, Color, Crash,
                               Distance};
constexpr TColumn Bikes[] = {Market, Date, Zip, Title, BikeCapacity, Year, Price, Offeror, Km, Power, BikeGear, Fuel,
                             Color, Crash, Distance};
// clang-format on

} // namespace

QString TColumn::CellText(const TDataEntry& offer, const QDateTime& now) const
{
    if (Kind == TCellKind::Date)
        return DateOrTimeText(offer.Date, now);
    return Text ? Text(offer) : QString();
}

std::span<const TColumn> ListColumns(const TListSetup& setup)
{
    static constexpr TPerCategory<std::span<const TColumn>> columns = {Cars,         Trailers, Vans,    Trucks,
                                                                       SemiTrailers, Vans,     Campers, Bikes};
    if (setup.DataMode == dmSearches || !IsVehicleCategory(setup.DataType))
        return {};
    return setup.DataMode == dmRanked ? RatedCars : columns[setup.DataType];
}
