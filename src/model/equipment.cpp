/*
 * Decides which equipment and key facts of an offer are named to people, and in what order. One
 * table lists the equipment per category, and `EquipmentFor` filters it into a list for each use.
 * `Equipment` builds these lists on first use and hands out references to them, so that word lists
 * and other callers share the same data. Each piece points to a flag of `TDataEntry`, so reading
 * an offer needs no code per category.
 */
#include "equipment.h"

#include "base/text.h"

namespace {

constexpr TEquipment ABS = {&TDataEntry::HasABS, "ABS", "22"};
constexpr TEquipment AirCondition = {&TDataEntry::HasAirCondition, "Klima", "11"};
constexpr TEquipment AllWheel = {&TDataEntry::HasAllWheel, "Allrad", "18"};
constexpr TEquipment AluWheels = {&TDataEntry::HasAluminiumWheels, "Alufelgen", "17"};
constexpr TEquipment AuxiliaryHeating = {&TDataEntry::HasAuxiliaryHeating, "Standheizung", "51"};
constexpr TEquipment Catalyzer = {&TDataEntry::HasCatalyzer, "Katalysator", "59"};
constexpr TEquipment CentralLocking = {&TDataEntry::HasCentralLocking, "ZV", "s14"};
constexpr TEquipment Compressor = {&TDataEntry::HasCompressor, "Kompressor", "50"};
constexpr TEquipment Crane = {&TDataEntry::HasCrane, "Kran", "44"};
// Its flag is an `Is` field of the offer, yet it is listed and worded like equipment.
constexpr TEquipment CrashCar = {&TDataEntry::IsCrashCar, "Unfallwagen", "19"};
constexpr TEquipment DiscBrake = {&TDataEntry::HasDiscBrake, "Scheibenbremsen", "47"};
constexpr TEquipment Divider = {&TDataEntry::HasDivider, "Trennwand", "49"};
constexpr TEquipment EBS = {&TDataEntry::HasEBS, "EBS", "43"};
constexpr TEquipment ElectricStarter = {&TDataEntry::HasElectricStarter, "Elektrostarter", "61"};
constexpr TEquipment ESP = {&TDataEntry::HasESP, "ESP", "21"};
constexpr TEquipment FullCasing = {&TDataEntry::HasFullCasing, "Vollverkleidung", "55"};
constexpr TEquipment Hitch = {&TDataEntry::HasHitch, "AHK", "s10"};
constexpr TEquipment Hydraulics = {&TDataEntry::HasHydraulics, "Hydraulik", "52"};
constexpr TEquipment Intarder = {&TDataEntry::HasIntarder, "Intarder", "53"};
constexpr TEquipment KickStarter = {&TDataEntry::HasKickStarter, "Kickstarter", "60"};
constexpr TEquipment Leather = {&TDataEntry::HasLeather, "Leder", "13"};
constexpr TEquipment Liftgate = {&TDataEntry::HasLiftgate, "Ladeboardwand", "45"};
constexpr TEquipment Navigation = {&TDataEntry::HasNavigation, "Navi", "12"};
// This and `ParkSensors` read the same flag and share a word but differ in caption key. Cars use
// this one, campers the other, so an offer never names both.
constexpr TEquipment ParkAssistance = {&TDataEntry::HasEPC, "Einparkhilfe", "15"};
constexpr TEquipment ParkSensors = {&TDataEntry::HasEPC, "Einparkhilfe", "s5"};
constexpr TEquipment ParticleFilter = {&TDataEntry::HasParticleFilter, "Partikelfilter", "57"};
constexpr TEquipment Retarder = {&TDataEntry::HasRetarder, "Retarder", "54"};
constexpr TEquipment SeatHeating = {&TDataEntry::HasSeatHeating, "Sitzheizung", "s8"};
constexpr TEquipment SlidingDoor = {&TDataEntry::HasSlidingDoor, "Schiebetür", "48"};
constexpr TEquipment SportPackage = {&TDataEntry::HasSportPackage, "Sportpaket", "62"};
constexpr TEquipment Sunroof = {&TDataEntry::HasSunroof, "Schiebedach", "16"};
constexpr TEquipment Suspension = {&TDataEntry::HasSuspension, "Luftfederung", "46"};
constexpr TEquipment Tempomat = {&TDataEntry::HasTempomat, "Tempomat", "56"};
constexpr TEquipment TV = {&TDataEntry::HasTV, "TV", "58"};
constexpr TEquipment WindowLift = {&TDataEntry::HasElectricWindowLift, "EFH", "20"};
constexpr TEquipment Xenon = {&TDataEntry::HasXenon, "Xenon", "14"};

// A table entry: a piece of equipment and the one use it is limited to, where `All` means no
// limit.
struct TListed
{
    // Not explicit on purpose of the table's syntax: a bare `ABS` converts to an unlimited entry,
    // while `{Hitch, Card}` gives a limited one.
    TListed(const TEquipment& equipment, TEquipmentUse only = TEquipmentUse::All) : Item(equipment), Only(only) {}

    TEquipment Item;
    TEquipmentUse Only;
};

TPerCategory<std::vector<TEquipment>> EquipmentFor(TEquipmentUse use)
{
    using enum TEquipmentUse;
    // The rows stand in the order of `TSearchEntryType`, since they are looked up by its value;
    // moving a row gives its equipment to another category. The order within a row is the order in
    // which people see the words. Accident cars are named in mails for cars only, because the
    // other rows limit `CrashCar` to cards.
    const TPerCategory<std::vector<TListed>> listed = {{
        {AirCondition,
         Navigation,
         Leather,
         Xenon,
         ParkAssistance,
         Sunroof,
         AluWheels,
         {AllWheel, Card},
         CrashCar,
         {WindowLift, Mail},
         ESP,
         ABS,
         {SportPackage, Card}},
        {ABS, EBS, Crane, Liftgate, Suspension, DiscBrake, {CrashCar, Card}},
        {ABS, Navigation, AirCondition, AllWheel, SlidingDoor, Divider, Hitch, {CrashCar, Card}},
        {ABS, Navigation, AirCondition, AllWheel, Compressor, Crane, {Hitch, Card}, {CrashCar, Card}},
        {ABS, EBS, Suspension, DiscBrake, {CrashCar, Card}},
        {ABS,
         Navigation,
         AirCondition,
         AllWheel,
         AuxiliaryHeating,
         EBS,
         Hydraulics,
         Intarder,
         Compressor,
         Retarder,
         FullCasing,
         {CrashCar, Card}},
        {ABS,
         Navigation,
         AirCondition,
         AllWheel,
         ParkSensors,
         Tempomat,
         ParticleFilter,
         SeatHeating,
         AuxiliaryHeating,
         Hitch,
         CentralLocking,
         TV,
         {CrashCar, Card}},
        {ABS, Catalyzer, KickStarter, ElectricStarter, {CrashCar, Card}},
    }};

    TPerCategory<std::vector<TEquipment>> equipment;
    for (const TSearchEntryType type : VehicleCategories) {
        for (const TListed& entry : listed[type]) {
            // Asking for `All` takes even the limited entries. Of the 13 entries for cars, `All`
            // yields 13, `Card` 12 (without `WindowLift`) and `Mail` 11 (without `AllWheel` and
            // `SportPackage`).
            if (use == All || entry.Only == All || entry.Only == use)
                equipment[type].push_back(entry.Item);
        }
    }
    return equipment;
}

// The fields come in display order. Trailers and semi-trailers have axes, weight and cargo in
// place of mileage and engine data. The default also serves auctions, so their offers have key
// facts although they have no equipment.
std::vector<QString TDataEntry::*> KeyFactFields(TSearchEntryType type)
{
    using T = TDataEntry;
    switch (type) {
    case seTumbril:
    case seTrailer:
        return {&T::ConstructionYear, &T::Axes, &T::TotalWeight, &T::Cargo};
    case seTruckBig:
        return {&T::ConstructionYear, &T::Kilometer, &T::Power, &T::Fuel, &T::Gear};
    case seCamper:
        return {&T::ConstructionYear, &T::Kilometer, &T::Color, &T::Power, &T::Fuel};
    default:
        return {&T::ConstructionYear, &T::Kilometer, &T::Color, &T::Power, &T::Fuel, &T::Gear};
    }
}

} // namespace

const std::vector<TEquipment>& Equipment(TSearchEntryType type, TEquipmentUse use)
{
    using enum TEquipmentUse;
    // Indexed by the value of `TEquipmentUse`, so the order here must match the enum. Being
    // static, the lists are built once and the references returned stay valid.
    static const std::array byUse = {EquipmentFor(All), EquipmentFor(Card), EquipmentFor(Mail)};
    static const std::vector<TEquipment> none;
    // The check must come before the lookup: the arrays hold eight categories, and the auction
    // type would index one past their end.
    return IsVehicleCategory(type) ? byUse[static_cast<size_t>(use)][type] : none;
}

QStringList EquipmentWords(const TDataEntry& offer, TEquipmentUse use)
{
    QStringList words;
    for (const TEquipment& equipment : Equipment(offer.Type, use)) {
        // Member access binds tighter than `.*`, so this reads the flag that `equipment.Flag`
        // points to in the offer.
        if (offer.*equipment.Flag)
            words << equipment.Word;
    }
    return words;
}

QStringList KeyFacts(const TDataEntry& offer)
{
    QStringList facts;
    for (const auto field : KeyFactFields(offer.Type)) {
        const QString& value = offer.*field;
        // Placeholders count as unknown and are left out. With the year "2019", the mileage "-"
        // and the power "0 (0 PS)", only "2019" remains. Apart from "beliebig", they must match
        // exactly.
        if (!value.isEmpty() && !SameText(value, u"beliebig") && value != u"-" && value != u"0 (0 PS)")
            facts << value;
    }
    return facts;
}

QString GetFeaturesAsString(const TDataEntry& offer)
{
    return EquipmentWords(offer).join(", ");
}
