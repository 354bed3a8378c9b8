/*
 * Invents a used vehicle in two stages, so that its values agree with one another. First an
 * outline draws model, age, mileage, seller and damage. Then market value, fuel, description and
 * the other values are derived from that outline, with further draws from the same dice where
 * there is room for chance. Last, the keys of the category choose which values enter the listing,
 * and a key without a value becomes a yes-or-no flag decided by chance.
 */
#include "vehicles.h"

#include "stock/catalogue.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The numbers go into the item as "fuel". Values() also relies on Electric and Hybrid being the
// highest.
enum TFuel { Petrol = 1, Diesel, Electric = 5, Hybrid = 7 };

// Indexed by the build of a car model less one, so the order matters and a car's build must lie
// within 1 to 7.
constexpr TShape CarShapesByBuild[] = {TShape::Hatchback, TShape::Roadster, TShape::Coupe,        TShape::OffRoader,
                                       TShape::Estate,    TShape::Saloon,   TShape::PeopleCarrier};

// The space at the end must stay: the keys of the category are appended directly, and the last key
// here would otherwise merge with their first.
constexpr char SharedKeys[] = "platform haschanged price manufacturer carlabel address offeror constructionyear build "
                              "usagestate isvat hasabs ";

/// How many of a hundred vehicles have it; one in three where nothing is said.
const QHash<QString, int> FlagPercent = {
    {"hasabs", 97},      {"hasesp", 92},       {"haselectricwindowlift", 95}, {"hasaluminiumwheels", 70},
    {"hasepc", 60},      {"ismetallic", 65},   {"hascentrallocking", 90},     {"hascentrallock", 90},
    {"hasebs", 75},      {"hascatalyzer", 90}, {"haselectricstarter", 98},    {"hasnavigation", 55},
    {"hassunroof", 15},  {"hascrane", 6},      {"iscommunalcar", 4},          {"haskickstarter", 3},
    {"hasallwheel", 10}, {"hasleather", 20},   {"hasslidingdoor", 85},
};

// A description takes one sentence from each row, so the alternatives within a row never appear
// together.
constexpr const char* Remarks[] = {
    "Scheckheftgepflegt.|Inspektion neu.|Lückenlose Wartungshistorie.|Regelmäßig gewartet.",
    "Sehr gepflegter Zustand.|Dem Alter entsprechende Gebrauchsspuren.|Reifen neuwertig.|Bremsen neu.",
    "Besichtigung nach Absprache.|Sofort verfügbar.|Preis ist Verhandlungsbasis.|Bitte nur ernst gemeinte Anfragen.",
};

/// What all values of one vehicle follow from.
struct TOutline
{
    TCategory Category;
    TModel Model;
    QString Title;
    QDate Registration;
    double Age;
    // A multiple of 100, rounded down.
    int Kilometers;
    bool IsPrivate;
    bool IsDamaged;
};

TOutline InventOutline(TCategory category, QDate today, TDice& dice)
{
    const TCategoryTraits& traits = TraitsOf(category);
    const TModel model = dice.OneOf(ModelsOf(category));
    const QString version = dice.Pick(model.Versions);
    // "BMW 320d", but "Mercedes-Benz C 220 d".
    const bool isJoined = QString(model.Make) == "BMW" && version.indexOf(' ') == 1;
    const int months = dice.Between(6, model.Years * 12);
    const double age = months / 12.0;
    // The initializers run in this order, and so do their draws from the dice. For the mileage,
    // 2.5 years at 15000 a year and a factor of 1.13 make 42375, cut to 42300.
    return {.Category = category,
            .Model = model,
            .Title = QString("%1 %2%3%4").arg(model.Make, model.Name, isJoined ? "" : " ", version),
            .Registration = today.addMonths(-months),
            .Age = age,
            .Kilometers = static_cast<int>(age * traits.KilometersPerYear * dice.Around(1, 0.6) / 100) * 100,
            .IsPrivate = dice.Chance(traits.PrivatePercent),
            .IsDamaged = dice.Chance(3)};
}

int MarketValue(const TOutline& vehicle)
{
    const TCategoryTraits& traits = TraitsOf(vehicle.Category);
    const double usual = vehicle.Age * traits.KilometersPerYear;
    // Mileage below the usual raises the value and mileage above lowers it, with full effect from
    // five years on: half the usual gives 1.15, twice the usual 0.7. The test for zero avoids a
    // division by zero.
    const double wear = usual == 0 ? 1 : 1 + 0.3 * (1 - vehicle.Kilometers / usual) * std::min(vehicle.Age / 5, 1.0);
    // A new price of 40000 at 85 percent a year leaves 16328 after five years, before wear and
    // damage.
    const double kept = 0.92 * std::pow(traits.KeepsPercent / 100.0, vehicle.Age);
    return static_cast<int>(vehicle.Model.NewPrice * kept * wear * (vehicle.IsDamaged ? 0.45 : 1));
}

/// As sellers write it: 8450, 12990.
int AskingPrice(int marketValue, TDice& dice)
{
    const int step = marketValue < 10000 ? 50 : 100;
    // The integer division rounds down to a whole step, and the minimum of two steps keeps the
    // price above zero even after the deduction below.
    const int price = std::max(static_cast<int>(marketValue * dice.Around(1, 0.2)) / step, 2) * step;
    // 13000 mostly becomes 12990, while 8450 stays, not being a multiple of 500.
    return price % 500 == 0 && dice.Chance(70) ? price - 10 : price;
}

TFuel FuelOf(const TOutline& vehicle)
{
    // The last alternative finds a single "d" after a digit or a space, as in "320d" and "220 d".
    static const QRegularExpression diesel(R"(TDI|TDCi|CDTI|CRDi|dCi|HDi|[\d ]d\b)");
    if (vehicle.Category != Cars)
        return vehicle.Category == Bikes ? Petrol : Diesel;
    if (vehicle.Title.contains("Elektro"))
        return Electric;
    // Hybrid is tested first, so a hybrid whose title also has a diesel mark counts as a hybrid.
    return vehicle.Title.contains("Hybrid") ? Hybrid : vehicle.Title.contains(diesel) ? Diesel : Petrol;
}

QString Description(const TOutline& vehicle, TDice& dice)
{
    QStringList sentences;
    if (vehicle.IsDamaged)
        sentences << "Unfallschaden vorne links, fahrbereit.";
    for (const char* choices : Remarks)
        sentences << dice.Pick(choices);
    return sentences.join(' ');
}

/// The values of all categories, but for the flags that are left to chance.
QVariantHash Values(const TOutline& vehicle, QDate today, TDice& dice)
{
    static const QRegularExpression allWheel("quattro|xDrive|4MATIC|4Motion|4x4|AWD|4WD|4S");
    const TModel& model = vehicle.Model;
    const TFuel fuel = FuelOf(vehicle);
    const int year = vehicle.Registration.year();
    // Zero means no air conditioning, and "hasaircondition" follows from it. Models above 25000
    // always have some.
    const int climate = dice.Pick(model.NewPrice > 25000 ? "3|3|3|2" : "3|2|2|0").toInt();
    const bool isWorkhorse = vehicle.Category != Cars && vehicle.Category != Bikes;
    // Electric and hybrid vehicles are always automatic, bikes never. For others the chance grows
    // with the new price: 45000 gives 50 percent.
    const bool isAutomatic = vehicle.Category != Bikes && (fuel >= Electric || dice.Chance(model.NewPrice / 900));
    const int axes = model.Size > 20000 ? 3 : model.Size > 1500 ? 2 : 1;
    // Filled whatever the category, since InventVehicle() picks by key; hence the model's size
    // serves as "ccm", "overallweight" and "cargo" alike. The "cubiccapacity" comes from the
    // power: 110 kW gives 128 / 36 = 3 and so 1495.
    QVariantHash values = {
        {"platform", dice.Pick(TraitsOf(vehicle.Category).Marketplaces)},
        {"haschanged", 0},
        {"manufacturer", model.Make},
        {"carlabel", vehicle.Title},
        {"address", Description(vehicle, dice)},
        {"offeror", vehicle.IsPrivate ? 1 : 2},
        {"isvat", int{!vehicle.IsPrivate && dice.Chance(60)}},
        {"constructionyear", vehicle.Registration.toString("MM/yyyy")},
        {"build", model.Build},
        {"usagestate", vehicle.IsDamaged ? 3 : 1},
        {"fuel", int{fuel}},
        {"kilometer", vehicle.Kilometers},
        {"power", model.Kilowatts},
        {"color", dice.Pick(isWorkhorse ? "12|12|12|12|10|2|8|5" : "9|9|9|6|6|6|12|12|10|10|2|2|8|8|7|3|1|13")},
        {"gear", isAutomatic ? 1 : 2},
        {"doors", model.Build <= 3 ? "2/3" : "4/5"},
        {"cubiccapacity", fuel == Electric ? 0 : std::clamp((model.Kilowatts + 18) / 36, 2, 6) * 500 - 5},
        {"ccm", model.Size},
        {"generalinspection", today.addMonths(dice.Between(1, 24)).toString("MM/yyyy")},
        {"previousowners", dice.Between(1, 1 + static_cast<int>(vehicle.Age / 4))},
        {"emissionclass", year >= 2015   ? 6
                          : year >= 2010 ? 5
                                         : 4},
        {"ctype", climate},
        {"hasaircondition", int{climate != 0}},
        {"drivingcab", vehicle.Category == Tractors || dice.Chance(30) ? 1 : 2},
        {"axes", axes},
        {"overallweight", model.Size},
        {"cargo", model.Size * 4 / 5},
    };
    // For a car the title decides. Other categories get no value here, which leaves the flag to
    // FlagPercent.
    if (vehicle.Category == Cars)
        values["hasallwheel"] = int{vehicle.Title.contains(allWheel)};
    // One draw for both keys, so that they cannot contradict each other.
    values["hastempomat"] = values["haspeedcontrol"] = int{dice.Chance(70)};
    return values;
}

} // namespace

TListing InventVehicle(TCategory category, QDate today, TDice& dice)
{
    const TOutline vehicle = InventOutline(category, today, dice);
    const TCategoryTraits& traits = TraitsOf(category);
    TListing listing{.Category = category,
                     .Model = vehicle.Model.Name,
                     .Shape = category == Cars ? CarShapesByBuild[vehicle.Model.Build - 1] : traits.Shape,
                     .MarketValue = MarketValue(vehicle)};

    QVariantHash values = Values(vehicle, today, dice);
    // Must be set before the loop, which would otherwise treat the price as a flag.
    values["price"] = AskingPrice(listing.MarketValue, dice);
    for (const QString& key : (QString(SharedKeys) + traits.Keys).split(' ')) {
        // A key missing from the values, even a misspelt one, silently becomes such a flag. The
        // int makes the text "1" or "0", where a bool would give "true" or "false".
        const QVariant value = values.contains(key) ? values[key] : int{dice.Chance(FlagPercent.value(key, 33))};
        listing.Item[key] = value.toString();
    }
    return listing;
}
