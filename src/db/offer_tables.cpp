/*
 * Describes how an offer's members map to the columns of each vehicle category's table.
 * `ColumnNames` joins a common head, the category's own block and a common tail into an ordered
 * list of names, and `FindColumn` gives each name its type and member. `OfferTable` has
 * `BuildTables` combine the two once and then hands out the finished tables. A new column
 * therefore needs its name in a layout text and an entry in `CommonColumns` or in
 * `CategoryFields`.
 */
#include "db/table.h"
#include "model/offer_fields.h"

#include <algorithm>

namespace {

using namespace ColumnType;
using TOfferColumn = TColumn<TDataEntry>;

constexpr int NoNumber = -1;

/// The columns whose names are no `CategoryFields`.
constexpr TOfferColumn CommonColumns[] = {
    {"id", RowId, &TDataEntry::ID, TWrittenBy::Neither},
    {"IntID", Text, &TDataEntry::IntID},
    {"date", Date, &TDataEntry::Date},
    // Pictures are kept in the file cache.
    {"picture", Blob, &TDataEntry::Picture, TWrittenBy::Neither},
    {"marketplace", Integer, &TDataEntry::Marketplace},
    {"url", Text, &TDataEntry::URL},
    {"address", Text, &TDataEntry::Address},
    {"postalcode", Text, &TDataEntry::Postalcode},
    {"city", Text, &TDataEntry::City},
    {"country", Text, &TDataEntry::Country},
    {"telephone", Text, &TDataEntry::Telephone},
    {"mobile", Text, &TDataEntry::Fax},
    {"description", Text, &TDataEntry::Description},
    {"costs", Text, &TDataEntry::Costs},
    {"carlabel", Text, &TDataEntry::CarLabel},
    {"offeror", Text, &TDataEntry::Offeror},
    {"IsMwSt", Flag, &TDataEntry::IsMwSt},
    {"IsVB", Flag, &TDataEntry::IsVB},
    {"lastupdate", Date, &TDataEntry::LastUpdate},
    {"IsParked", Flag, &TDataEntry::IsParked},
    {"IsDeleted", Flag, &TDataEntry::IsDeleted},
    {"PicURL", Text, &TDataEntry::PicURL},
    {"lat", Float, &TDataEntry::Lat},
    {"lon", Float, &TDataEntry::Lon},
    {"distance", IntegerOrZero, &TDataEntry::Distance, TWrittenBy::Both, NoNumber},
    {"seid", IntegerOrZero, &TDataEntry::SEID, TWrittenBy::Both, NoNumber},
    {"haschanged", Flag, &TDataEntry::HasChanged, TWrittenBy::InsertOnly},
    {"pricehistory", Text, &TDataEntry::PriceHistory},
    // The dealer's notes have a statement of their own, so that storing an older copy of an offer cannot undo them.
    {"comments", Text, &TDataEntry::Comments, TWrittenBy::Neither},
    {"commentflags", IntegerOrZero, &TDataEntry::CommentFlags, TWrittenBy::Neither},
    {"cmtreminder", Text, &TDataEntry::CommentReminder, TWrittenBy::Neither},
};

// The layout of a new file: head, the category's block, tail.

constexpr const char* Head = "id IntID date picture marketplace url address postalcode city country telephone mobile "
                             "description costs carlabel";

// Indexed by `TSearchEntryType`, so the blocks must stand in the order of its values. The names
// are later split at single spaces: where a text continues on the next line, the space before the
// closing quote keeps two names from merging into one, and a doubled space would yield an empty
// name.
constexpr TPerCategory<const char*> Blocks = {
    // Cars
    "fuel build offeror kilometer constructionyear power color gear IsMwSt IsAP IsCrashCar HasABS HasESP HasNavigation "
    "HasElectricWindowLift HasAirCondition HasAluminiumWheels HasSunroof HasXenon HasLeather HasAllWheel HasEPC",
    // Trailers
    "offeror constructionyear axes totalweight cargo IsMwSt IsVB IsCrashCar HasABS HasEBS HasCrane HasLiftgate "
    "HasSuspension HasDiscBrake",
    // Vans
    "fuel build offeror kilometer constructionyear power color gear totalweight IsMwSt IsVB IsAP IsCrashCar "
    "IsCommunalCar HasABS HasNavigation HasAirCondition HasAllWheel HasHitch HasAuxiliaryHeating HasSlidingDoor "
    "HasDivider HasCentralLocking",
    // Trucks
    "fuel build offeror kilometer constructionyear power color gear drivingcab emissionclass axes totalweight IsMwSt "
    "IsVB IsAP IsCrashCar IsCommunalCar HasABS HasNavigation HasAirCondition HasAllWheel HasHitch HasAuxiliaryHeating "
    "HasEBS HasHydraulics HasIntarder HasCompressor HasCrane HasLiftgate HasRetarder",
    // Semi-trailers
    "offeror constructionyear axes totalweight cargo IsMwSt IsVB IsCrashCar HasABS HasEBS HasSuspension HasDiscBrake",
    // Tractors
    "fuel build offeror kilometer constructionyear power color gear emissionclass drivingcab axes IsMwSt IsVB "
    "IsCrashCar HasABS HasESP HasNavigation HasAirCondition HasAllWheel HasAuxiliaryHeating HasEBS HasHydraulics "
    "HasIntarder HasCompressor HasRetarder HasFullCasing",
    // Campers
    "fuel offeror kilometer constructionyear power color gear IsMwSt IsVB IsAP IsCrashCar HasABS HasNavigation "
    "HasAirCondition HasAllWheel HasEPC HasHitch HasParticleFilter HasSeatHeating HasAuxiliaryHeating HasTempomat "
    "HasCentralLock HasTV",
    // Motorbikes
    "fuel offeror kilometer constructionyear power color gear CA IsMwSt IsVB IsCrashCar HasABS HasCatalyzer "
    "HasKickstarter HasElectricstarter",
};

constexpr const char* Tail = "lastupdate IsParked IsDeleted PicURL lat lon distance seid comments commentflags "
                             "haschanged pricehistory cmtreminder";

// Gives the names in column order. The three parts are joined with one space each, so none of them
// may begin or end with a space.
QStringList ColumnNames(TSearchEntryType type)
{
    QString names = QStringList{Head, Blocks[type], Tail}.join(u' ');
    // The car table differs from the others: "postalcode city country telephone" becomes
    // "postalcode country city telephone", and three more columns follow `cmtreminder`. The
    // replacement needs "city country" to stand side by side in `Head`.
    if (type == sePKW)
        names.replace("city country", "country city").append(" emissionclass doors cubiccapacity");
    return names.split(u' ');
}

// Common columns are searched first, so `offeror`, `IsMwSt` and `IsVB` are resolved there although
// they are listed in the category blocks. A name such as `fuel` is not among them and is looked up
// in the category's fields. Names are compared with case.
TOfferColumn FindColumn(TSearchEntryType type, const QString& name)
{
    const auto hasName = [&name](const auto& candidate) { return name == QLatin1StringView(candidate.Name); };
    if (const auto* common = std::ranges::find_if(CommonColumns, hasName); common != std::end(CommonColumns))
        return *common;
    // The vans have this column, but it has always kept its default.
    if (type == seTruckSmall && name == u"IsAP")
        return {"IsAP", Flag};

    const auto field = std::ranges::find_if(CategoryFields(type), hasName);
    // The names come from the constants above, so one that neither list knows is a mistake in this
    // source. The check runs only in builds with assertions enabled.
    Q_ASSERT(field != CategoryFields(type).end());
    // The type of the member decides the type of the column: a `bool` becomes a flag, a `QString`
    // becomes text.
    if (const auto* flag = std::get_if<bool TDataEntry::*>(&field->Member))
        return {field->Name, Flag, *flag};
    // `std::get` throws if the member is of another type, so a new kind of category field needs a
    // branch of its own here.
    return {field->Name, Text, std::get<QString TDataEntry::*>(field->Member)};
}

} // namespace

const TTable<TDataEntry>& OfferTable(TSearchEntryType type)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. C++ makes this initialization happen once even if several threads arrive together.
    static const auto tables = BuildTables<TDataEntry>("vurdata", ColumnNames, FindColumn);
    // The fallback keeps the index in range, but it means that a caller with an auction type gets
    // the car table. Callers that must not touch cars have to check the type themselves.
    return tables[IsVehicleCategory(type) ? type : sePKW];
}
