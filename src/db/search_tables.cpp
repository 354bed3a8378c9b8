/*
 * Builds the tables that store searches, one for each vehicle category, from a shared catalogue of
 * columns and lists of column names. ColumnNames joins the lists of a category in the order of its
 * layout, FindColumn looks each name up in the catalogue and adapts the result to the category,
 * and BuildTables makes the table objects from both. SearchTable does this once and afterwards
 * only picks from the finished tables. A new column therefore needs both an entry in the catalogue
 * and its name in a list.
 */
#include "db/table.h"

#include <algorithm>

namespace {

using namespace ColumnType;
using TSearchColumn = TColumn<TSearchEntry>;

// The same number stands as text in the declaration of "HighlightColor" below, and the two must
// change together: the declared default is what the engine fills in for a row without a value,
// this one what a read yields when the column holds no number.
constexpr int DefaultHighlightColor = 10996977;

// The order here has no meaning, as columns are found by name. "emissionclass" and "EmissionClass"
// share one field, yet no category may list both, since SQLite takes names that differ only in
// case for the same column. "id" is written by neither statement: the engine assigns it, and the
// update uses it to find the row. "IsInit" has no field, so records neither fill nor read it and a
// new row gets its default 0.
constexpr TSearchColumn Columns[] = {
    {"id", RowId, &TSearchEntry::ID, TWrittenBy::Neither},
    {"name", Text, &TSearchEntry::Name},
    {"carlabel", Text, &TSearchEntry::CarLabel},
    {"model", Text, &TSearchEntry::Model},
    {"axes", Text, &TSearchEntry::Axes},
    {"build", Text, &TSearchEntry::Build},
    {"capacityfrom", Text, &TSearchEntry::CapacityFrom},
    {"capacityto", Text, &TSearchEntry::CapacityTo},
    {"category", Text, &TSearchEntry::Category},
    {"color", Text, &TSearchEntry::Color},
    {"constructionyearfrom", Text, &TSearchEntry::ConstructionYearFrom},
    {"constructionyearto", Text, &TSearchEntry::ConstructionYearTo},
    {"costsfrom", Text, &TSearchEntry::CostsFrom},
    {"coststo", Text, &TSearchEntry::CostsTo},
    {"emissionclass", Text, &TSearchEntry::EmissionClass},
    {"fuel", Text, &TSearchEntry::Fuel},
    {"gear", Text, &TSearchEntry::Gear},
    {"kilometerfrom", Text, &TSearchEntry::KilometerFrom},
    {"kilometerto", Text, &TSearchEntry::KilometerTo},
    {"powerfrom", Text, &TSearchEntry::PowerFrom},
    {"powerto", Text, &TSearchEntry::PowerTo},
    {"totalweightfrom", Text, &TSearchEntry::TotalWeightFrom},
    {"totalweightto", Text, &TSearchEntry::TotalWeightTo},
    {"ClimateType", Text, &TSearchEntry::ClimateType},
    {"Country", Text, &TSearchEntry::Country},
    {"EmissionClass", Text, &TSearchEntry::EmissionClass},
    {"PostalCode", Text, &TSearchEntry::PostalCode},
    {"PostalRadius", Text, &TSearchEntry::PostalRadius},
    {"TextSearch", Text, &TSearchEntry::TextSearch},
    {"offeror", Integer, &TSearchEntry::Offeror},
    {"CrashCars", IntegerOrZero, &TSearchEntry::CrashCars},
    {"IsMwStNew", IntegerOrZero, &TSearchEntry::IsMwStNew},
    {"HasABS", Flag, &TSearchEntry::HasABS},
    {"HasAirCondition", Flag, &TSearchEntry::HasAirCondition},
    {"HasAllWheel", Flag, &TSearchEntry::HasAllWheel},
    {"HasAluminiumWheels", Flag, &TSearchEntry::HasAluminiumWheels},
    {"HasATD", Flag, &TSearchEntry::HasATD},
    {"HasCatalyser", Flag, &TSearchEntry::HasCatalyser},
    {"HasCentralLocking", Flag, &TSearchEntry::HasCentralLocking},
    {"HasCompressor", Flag, &TSearchEntry::HasCompressor},
    {"HasCrane", Flag, &TSearchEntry::HasCrane},
    {"HasElectroStarter", Flag, &TSearchEntry::HasElectroStarter},
    {"HasESP", Flag, &TSearchEntry::HasESP},
    {"HasHitch", Flag, &TSearchEntry::HasHitch},
    {"HasHydraulic", Flag, &TSearchEntry::HasHydraulic},
    {"HasKickStarter", Flag, &TSearchEntry::HasKickStarter},
    {"HasLeather", Flag, &TSearchEntry::HasLeather},
    {"HasLiftgate", Flag, &TSearchEntry::HasLiftgate},
    {"HasNavigation", Flag, &TSearchEntry::HasNavigation},
    {"HasParkAssistance", Flag, &TSearchEntry::HasParkAssistance},
    {"HasParticleFilter", Flag, &TSearchEntry::HasParticleFilter},
    {"HasSeatHeating", Flag, &TSearchEntry::HasSeatHeating},
    {"HasSpeedControl", Flag, &TSearchEntry::HasSpeedControl},
    {"HasSportPackage", Flag, &TSearchEntry::HasSportPackage},
    {"HasSunroof", Flag, &TSearchEntry::HasSunroof},
    {"HasXenon", Flag, &TSearchEntry::HasXenon},
    {"IsHA", Flag, &TSearchEntry::IsHA},
    {"IsMetallic", Flag, &TSearchEntry::IsMetallic},
    {"IsMwSt", Flag, &TSearchEntry::IsMwSt},
    {"IsNewCar", Flag, &TSearchEntry::IsNewCar},
    {"IsVB", Flag, &TSearchEntry::IsVB},
    {"IsActive", Flag, &TSearchEntry::IsActive},
    {"DoAppNotify", Flag, &TSearchEntry::DoAppNotify},
    {"DoDirectCall", Flag, &TSearchEntry::DoDirectCall},
    {"DoEMailNotify", Flag, &TSearchEntry::DoEmailNotify},
    {"DoHighlightVehicles", Flag, &TSearchEntry::HighlightVehicles},
    {"HighlightColor", "INTEGER DEFAULT 10996977 NULL", &TSearchEntry::HighlightColor, TWrittenBy::Both,
     DefaultHighlightColor},
    {"IsInit", Flag},
};

// The layout of a new file: head, the category's block, tail, and what the category gained later.

constexpr const char* Head = "id name carlabel model";

// Vans and trucks share this list, so a name added here changes the layout of both.
constexpr const char* TruckBlock =
    "category fuel costsfrom coststo IsMwSt IsVB kilometerfrom kilometerto totalweightfrom totalweightto "
    "constructionyearfrom constructionyearto powerfrom powerto offeror emissionclass gear axes CrashCars HasHitch "
    "HasABS HasLiftgate HasCrane HasAirCondition HasAllWheel";

// Indexed by category, so the entries must keep the order of the enumeration. Adjacent literals
// are fused without a separator: each line inside an entry needs its closing blank, or
// "constructionyearto" and "powerfrom" would become one name that FindColumn cannot find.
constexpr TPerCategory<const char*> Blocks = {
    // Cars
    "build fuel costsfrom coststo IsMwSt IsVB kilometerfrom kilometerto constructionyearfrom constructionyearto "
    "powerfrom powerto offeror color gear IsMetallic CrashCars HasAirCondition HasNavigation HasLeather HasXenon "
    "HasParkAssistance HasSunroof HasAluminiumWheels HasSeatHeating HasHitch HasESP HasABS HasSpeedControl HasATD "
    "HasCentralLocking HasParticleFilter HasAllWheel IsHA IsNewCar",
    // Trailers
    "category costsfrom coststo IsMwSt IsVB constructionyearfrom constructionyearto totalweightfrom totalweightto "
    "offeror CrashCars HasABS HasCrane HasLiftgate",
    // Vans
    TruckBlock,
    // Trucks
    TruckBlock,
    // Semi-trailers
    "category costsfrom coststo IsMwSt IsVB constructionyearfrom constructionyearto totalweightfrom totalweightto "
    "offeror CrashCars HasABS",
    // Tractors
    "category fuel costsfrom coststo IsMwSt IsVB kilometerfrom kilometerto constructionyearfrom constructionyearto "
    "powerfrom powerto totalweightfrom totalweightto axes emissionclass offeror gear CrashCars HasAirCondition HasABS "
    "HasAllWheel HasHydraulic HasCompressor",
    // Campers
    "category fuel costsfrom coststo IsMwSt IsVB kilometerfrom kilometerto constructionyearfrom constructionyearto "
    "powerfrom powerto offeror color IsMetallic CrashCars HasAirCondition HasSeatHeating HasHitch HasABS "
    "HasSpeedControl",
    // Motorbikes
    "category fuel costsfrom coststo IsMwSt IsVB kilometerfrom kilometerto constructionyearfrom constructionyearto "
    "powerfrom powerto capacityfrom capacityto offeror color gear IsMetallic CrashCars HasABS HasCatalyser "
    "HasKickStarter HasElectroStarter",
};

constexpr const char* Tail = "TextSearch PostalRadius PostalCode Country DoDirectCall DoEMailNotify DoAppNotify "
                             "IsActive IsInit DoHighlightVehicles HighlightColor";

// Only cars and trailers, the first two categories, have additions. The other entries are null
// pointers, which become empty strings in ColumnNames.
constexpr TPerCategory<const char*> Additions = {"EmissionClass HasSportPackage ClimateType IsMwStNew", "axes"};

// For trailers this gives "id" to "model", then "category" to "HasLiftgate", then "TextSearch" to
// "HighlightColor", and "axes" last. A category without additions leaves a blank at the end of the
// joined text, which SkipEmptyParts keeps from becoming an empty name.
QStringList ColumnNames(TSearchEntryType type)
{
    return QStringList{Head, Blocks[type], Tail, Additions[type]}.join(u' ').split(u' ', Qt::SkipEmptyParts);
}

// Answers a copy, so that a category can change how a column is written without touching the
// shared catalogue. Each name in the lists must match an entry letter for letter, case included.
TSearchColumn FindColumn(TSearchEntryType type, const QString& name)
{
    const auto* found = std::ranges::find_if(
        Columns, [&name](const TSearchColumn& column) { return name == QLatin1StringView(column.Name); });
    Q_ASSERT(found != std::end(Columns));
    TSearchColumn column = *found;
    // "IsMwStNew" has taken its place for cars; the update only writes it so that an old mark can be cleared.
    if (type == sePKW && name == u"IsMwSt")
        column.WrittenBy = TWrittenBy::UpdateOnly;
    return column;
}

} // namespace

const TTable<TSearchEntry>& SearchTable(TSearchEntryType type)
{
    // Built on the first call, and only once even when several threads arrive together. The
    // category serves as the index, so this relies on BuildTables following the order of the
    // enumeration from zero.
    static const auto tables = BuildTables<TSearchEntry>("vursearches", ColumnNames, FindColumn);
    return tables.at(type);
}
