#include "mask_layout.h"

namespace {

using enum TControlKind;
using TLists = TDBSearchesHandling;

constexpr TCriterion None;
constexpr TCriterion Makes{"make", Make, &TSearchEntry::CarLabel};
constexpr TCriterion Models{"model", ModelList, &TSearchEntry::Model};
constexpr TCriterion Model{"model", ModelText, &TSearchEntry::Model};
constexpr TCriterion Build{"build", BodyTypes, &TSearchEntry::Build};
constexpr TCriterion Category{"category", BodyTypes, &TSearchEntry::Category};
constexpr TCriterion Fuel{"fuel", MultiChoice, &TSearchEntry::Fuel, &TLists::ReadFuel};
constexpr TCriterion Paint{"color", MultiChoice, &TSearchEntry::Color, &TLists::ReadColors};
constexpr TCriterion Gear{"gear", Choice, &TSearchEntry::Gear, &TLists::ReadGears};
constexpr TCriterion Axes{"axes", Choice, &TSearchEntry::Axes, &TLists::ReadAxes};
constexpr TCriterion Emission{"emission", Choice, &TSearchEntry::EmissionClass, &TLists::ReadEmissonClass};
constexpr TCriterion Climate{"climate", Choice, &TSearchEntry::ClimateType, &TLists::ReadClimatisationTypes};
constexpr TCriterion VatType{"vattype", Choice, &TSearchEntry::IsMwStNew, &TLists::ReadVatTypes};
constexpr TCriterion Offeror{"offeror", Choice, &TSearchEntry::Offeror, &TLists::ReadOfferor};
constexpr TCriterion CrashCars{"crashcars", Choice, &TSearchEntry::CrashCars, &TLists::ReadCrashCars};

constexpr TCriterion CostsFrom{"costsfrom", Number, &TSearchEntry::CostsFrom, &TLists::ReadCostsFrom};
constexpr TCriterion CostsTo{"coststo", Number, &TSearchEntry::CostsTo, &TLists::ReadCostsTo};
constexpr TCriterion KmFrom{"kilometerfrom", Number, &TSearchEntry::KilometerFrom, &TLists::ReadKilometerFrom};
constexpr TCriterion KmTo{"kilometerto", Number, &TSearchEntry::KilometerTo, &TLists::ReadKilometerTo};
constexpr TCriterion YearFrom{"yearfrom", MonthFrom, &TSearchEntry::ConstructionYearFrom};
constexpr TCriterion YearTo{"yearto", MonthTo, &TSearchEntry::ConstructionYearTo};
constexpr TCriterion PowerFrom{"powerfrom", Power, &TSearchEntry::PowerFrom, &TLists::ReadPowerFrom};
constexpr TCriterion PowerTo{"powerto", Power, &TSearchEntry::PowerTo, &TLists::ReadPowerTo};
constexpr TCriterion WeightFrom{"weightfrom", Choice, &TSearchEntry::TotalWeightFrom, &TLists::ReadTWFrom};
constexpr TCriterion WeightTo{"weightto", Choice, &TSearchEntry::TotalWeightTo, &TLists::ReadTWTo};
constexpr TCriterion CapacityFrom{"capacityfrom", Choice, &TSearchEntry::CapacityFrom, &TLists::ReadCAFrom};
constexpr TCriterion CapacityTo{"capacityto", Choice, &TSearchEntry::CapacityTo, &TLists::ReadCATo};

constexpr TCriterion Vat{"vat", Flag, &TSearchEntry::IsMwSt};
constexpr TCriterion Negotiable{"negotiable", Flag, &TSearchEntry::IsVB};
constexpr TCriterion Metallic{"metallic", Flag, &TSearchEntry::IsMetallic};
constexpr TCriterion Abs{"abs", Flag, &TSearchEntry::HasABS};
constexpr TCriterion AirCondition{"aircondition", Flag, &TSearchEntry::HasAirCondition};
constexpr TCriterion AllWheel{"allwheel", Flag, &TSearchEntry::HasAllWheel};
constexpr TCriterion Crane{"crane", Flag, &TSearchEntry::HasCrane};
constexpr TCriterion Hitch{"hitch", Flag, &TSearchEntry::HasHitch};
constexpr TCriterion Liftgate{"liftgate", Flag, &TSearchEntry::HasLiftgate};
constexpr TCriterion SeatHeating{"seatheating", Flag, &TSearchEntry::HasSeatHeating};
constexpr TCriterion SpeedControl{"speedcontrol", Flag, &TSearchEntry::HasSpeedControl};

// The lines of `General` are the rows on screen.
// clang-format off
TMaskLayout CarLayout()
{
    return {
        {Makes, Models,
         Build, Fuel,
         CostsFrom, CostsTo,
         VatType, Negotiable,
         KmFrom, KmTo,
         YearFrom, YearTo,
         PowerFrom, PowerTo,
         Gear, Emission,
         Paint, Metallic,
         Offeror, CrashCars,
         Climate},
        {{"esp", Flag, &TSearchEntry::HasESP},
         {"atd", Flag, &TSearchEntry::HasATD},
         {"centrallocking", Flag, &TSearchEntry::HasCentralLocking},
         SeatHeating,
         {"aluminiumwheels", Flag, &TSearchEntry::HasAluminiumWheels},
         {"sunroof", Flag, &TSearchEntry::HasSunroof},
         SpeedControl,
         {"xenon", Flag, &TSearchEntry::HasXenon},
         {"leather", Flag, &TSearchEntry::HasLeather},
         Abs,
         Hitch,
         {"navigation", Flag, &TSearchEntry::HasNavigation},
         {"parkassistance", Flag, &TSearchEntry::HasParkAssistance},
         {"particlefilter", Flag, &TSearchEntry::HasParticleFilter},
         {"newcar", Flag, &TSearchEntry::IsNewCar},
         AllWheel,
         {"accessible", Flag, &TSearchEntry::IsHA},
         {"sportpackage", Flag, &TSearchEntry::HasSportPackage}},
        TLoadedPower::AsItStands};
}

TMaskLayout TrailerLayout(const TCriterion& axes, std::vector<TCriterion> equipment)
{
    return {
        {Makes, Model,
         Category, axes,
         YearFrom, YearTo,
         WeightFrom, WeightTo,
         CostsFrom, CostsTo,
         Vat, Negotiable,
         Offeror, CrashCars},
        std::move(equipment),
        TLoadedPower::Completed};
}

TMaskLayout TruckLayout(const TCriterion& axes)
{
    return {
        {Makes, Model,
         Category, Fuel,
         CostsFrom, CostsTo,
         Vat, Negotiable,
         KmFrom, KmTo,
         YearFrom, YearTo,
         WeightFrom, WeightTo,
         PowerFrom, PowerTo,
         Gear, Emission,
         Offeror, CrashCars,
         axes},
        {Abs, Hitch, Liftgate, AllWheel, AirCondition, Crane},
        TLoadedPower::Completed};
}

TMaskLayout TractorLayout()
{
    return {
        {Makes, Model,
         Category, Axes,
         KmFrom, KmTo,
         YearFrom, YearTo,
         PowerFrom, PowerTo,
         WeightFrom, WeightTo,
         Gear, Emission,
         CostsFrom, CostsTo,
         Vat, Negotiable,
         Offeror, CrashCars},
        {AllWheel, AirCondition, Abs,
         {"hydraulics", Flag, &TSearchEntry::HasHydraulic},
         {"compressor", Flag, &TSearchEntry::HasCompressor}},
        TLoadedPower::Completed};
}

TMaskLayout LeisureLayout(const std::vector<TCriterion>& more, std::vector<TCriterion> equipment)
{
    TMaskLayout layout{
        {Makes, Model,
         Category, Fuel,
         CostsFrom, CostsTo,
         Vat, Negotiable,
         KmFrom, KmTo,
         YearFrom, YearTo,
         PowerFrom, PowerTo,
         Paint, Metallic,
         Offeror, CrashCars},
        std::move(equipment),
        TLoadedPower::Completed};
    layout.General.insert(layout.General.end(), more.begin(), more.end());
    return layout;
}
// clang-format on

} // namespace

const TMaskLayout& MaskLayout(TSearchEntryType category)
{
    static const TPerCategory<TMaskLayout> layouts = {
        CarLayout(),
        TrailerLayout(Axes, {Crane, Abs, Liftgate}),
        // Offers of vans name no axles.
        TruckLayout(None),
        TruckLayout(Axes),
        TrailerLayout(None, {Abs}),
        TractorLayout(),
        LeisureLayout({}, {SeatHeating, SpeedControl, Abs, Hitch}),
        LeisureLayout({CapacityFrom, CapacityTo, Gear}, {{"electrostarter", Flag, &TSearchEntry::HasElectroStarter},
                                                         {"catalyser", Flag, &TSearchEntry::HasCatalyser},
                                                         Abs,
                                                         {"kickstarter", Flag, &TSearchEntry::HasKickStarter}}),
    };
    return layouts.at(category);
}

TMaskLayout InventoryLayout()
{
    TMaskLayout layout = CarLayout();
    const auto find = [](std::vector<TCriterion>& criteria, const TCriterion& wanted) {
        return std::ranges::find(criteria, wanted.Field, &TCriterion::Field);
    };
    *find(layout.General, VatType) = Vat;
    *find(layout.General, Emission) = None;
    layout.General.erase(find(layout.General, Climate));
    layout.Equipment.insert(find(layout.Equipment, SeatHeating), AirCondition);
    return layout;
}
