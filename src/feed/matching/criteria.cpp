#include "criteria.h"

#include "feed/matching/criteria_builder.h"

namespace {

using B = TCriteriaBuilder;
using S = TSearchEntry;

struct TCategoryCriteria
{
    /// What the category has beyond the criteria of all.
    std::vector<void (B::*)()> Own;
    std::vector<std::pair<bool S::*, const char*>> Equipment;
};

const TCategoryCriteria& CriteriaOf(TSearchEntryType type)
{
    constexpr std::pair Vat{&S::IsMwSt, "isvat"};
    constexpr std::pair ABS{&S::HasABS, "hasabs"};
    constexpr std::pair AirCondition{&S::HasAirCondition, "hasaircondition"};
    constexpr std::pair AllWheel{&S::HasAllWheel, "hasallwheel"};
    constexpr std::pair Hitch{&S::HasHitch, "hashitch"};
    constexpr std::pair Crane{&S::HasCrane, "hascrane"};
    constexpr std::pair Liftgate{&S::HasLiftgate, "hasliftgate"};

    static const TPerCategory<TCategoryCriteria> criteria = {{
        // Cars
        {{&B::Kilometers, &B::Power, &B::Color, &B::Fuel, &B::Gear, &B::EmissionClass, &B::Climate, &B::CarVat},
         {ABS,
          AllWheel,
          Hitch,
          {&S::IsHA, "isha"},
          {&S::IsMetallic, "ismetallic"},
          {&S::HasESP, "hasesp"},
          {&S::HasNavigation, "hasnavigation"},
          {&S::HasAluminiumWheels, "hasaluminiumwheels"},
          {&S::HasSportPackage, "hassportpackage"},
          {&S::HasSunroof, "hassunroof"},
          {&S::HasXenon, "hasxenon"},
          {&S::HasLeather, "hasleather"},
          {&S::HasParkAssistance, "hasepc"}}},
        // Trailers
        {{&B::Axes, &B::TotalWeight}, {Vat, ABS, Crane, Liftgate}},
        // Vans
        {{&B::Kilometers, &B::Power, &B::Fuel, &B::Gear, &B::TotalWeight, &B::EmissionClass},
         {Vat, ABS, AirCondition, AllWheel, Hitch, Crane, Liftgate}},
        // Trucks
        {{&B::Kilometers, &B::Power, &B::Fuel, &B::Gear, &B::Axes, &B::TotalWeight, &B::EmissionClass},
         {Vat, ABS, AirCondition, AllWheel, Hitch, Crane, Liftgate}},
        // Semi-trailers
        {{&B::TotalWeight}, {Vat, ABS}},
        // Tractors
        {{&B::Kilometers, &B::Power, &B::Gear, &B::Axes, &B::TotalWeight, &B::EmissionClass},
         {Vat, ABS, AirCondition, AllWheel, {&S::HasHydraulic, "hashydraulics"}, {&S::HasCompressor, "hascompressor"}}},
        // Campers
        {{&B::Kilometers, &B::Power, &B::Color, &B::Fuel},
         {Vat, ABS, Hitch, {&S::HasSpeedControl, "haspeedcontrol"}, {&S::HasSeatHeating, "hasseatheating"}}},
        // Motorbikes
        {{&B::Kilometers, &B::Power, &B::Capacity, &B::Color, &B::Fuel},
         {Vat,
          ABS,
          {&S::HasCatalyser, "hascatalyzer"},
          {&S::HasKickStarter, "haskickstarter"},
          {&S::HasElectroStarter, "haselectricstarter"}}},
    }};
    return criteria[type];
}

} // namespace

std::vector<TCheck> CompileCriteria(TSearchEntryType type, const TSearchEntry& search,
                                    const TISearchesHandling& lookups, TItemKeys& keys)
{
    TCriteriaBuilder builder(type, search, lookups, keys);
    builder.Price();
    builder.Offeror();
    builder.CrashCars();
    builder.BodyType();
    for (const auto add : CriteriaOf(type).Own)
        (builder.*add)();
    for (const auto& [wanted, key] : CriteriaOf(type).Equipment)
        builder.Equipment(wanted, key);
    builder.Country();
    builder.FirstRegistration();
    builder.Distance();
    builder.Model();
    builder.FreeText();
    return std::move(builder).Checks();
}
