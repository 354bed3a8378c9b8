#include "offer_fields.h"

#include <algorithm>

namespace {

constexpr TOfferField Common[] = {
    {"id", &TDataEntry::ID},
    {"intid", &TDataEntry::IntID},
    {"seid", &TDataEntry::SEID},
    {"date", &TDataEntry::Date},
    {"marketplace", &TDataEntry::Marketplace},
    {"url", &TDataEntry::URL},
    {"picurl", &TDataEntry::PicURL},
    {"carlabel", &TDataEntry::CarLabel},
    {"description", &TDataEntry::Description},
    {"text", &TDataEntry::Text},
    {"costs", &TDataEntry::Costs},
    {"oldcosts", &TDataEntry::OldCosts},
    {"rankedcosts", &TDataEntry::RankedCosts},
    {"ismwst", &TDataEntry::IsMwSt},
    {"isvb", &TDataEntry::IsVB},
    {"haschanged", &TDataEntry::HasChanged},
    {"pricehistory", &TDataEntry::PriceHistory},
    {"offeror", &TDataEntry::Offeror},
    {"address", &TDataEntry::Address},
    {"postalcode", &TDataEntry::Postalcode},
    {"city", &TDataEntry::City},
    {"country", &TDataEntry::Country},
    {"telephone", &TDataEntry::Telephone},
    {"fax", &TDataEntry::Fax},
    {"lat", &TDataEntry::Lat},
    {"lon", &TDataEntry::Lon},
    {"distance", &TDataEntry::Distance},
    {"lastupdate", &TDataEntry::LastUpdate},
    {"isparked", &TDataEntry::IsParked},
    {"isdeleted", &TDataEntry::IsDeleted},
    {"alreadycalled", &TDataEntry::AlreadyCalled},
    {"isrankedarea", &TDataEntry::IsRankedArea},
    {"highlightvehicle", &TDataEntry::HighlightVehicle},
    {"highlightcolor", &TDataEntry::HighlightColor},
    {"comments", &TDataEntry::Comments},
    {"commentflags", &TDataEntry::CommentFlags},
    {"commentreminder", &TDataEntry::CommentReminder},
};

constexpr TOfferField Axes = {"axes", &TDataEntry::Axes};
constexpr TOfferField Build = {"build", &TDataEntry::Build};
constexpr TOfferField CA = {"CA", &TDataEntry::CA};
constexpr TOfferField Cargo = {"cargo", &TDataEntry::Cargo};
constexpr TOfferField ClimateType = {"climatetype", &TDataEntry::ClimateType};
constexpr TOfferField Color = {"color", &TDataEntry::Color};
constexpr TOfferField ConstructionYear = {"constructionyear", &TDataEntry::ConstructionYear};
constexpr TOfferField CubicCapacity = {"cubiccapacity", &TDataEntry::CubicCapacity};
constexpr TOfferField Doors = {"doors", &TDataEntry::Doors};
constexpr TOfferField DrivingCab = {"drivingcab", &TDataEntry::DrivingCab};
constexpr TOfferField EmissionClass = {"emissionclass", &TDataEntry::EmissionClass};
constexpr TOfferField Fuel = {"fuel", &TDataEntry::Fuel};
constexpr TOfferField Gear = {"gear", &TDataEntry::Gear};
constexpr TOfferField GeneralInspection = {"generalinspection", &TDataEntry::GeneralInspection};
constexpr TOfferField Kilometer = {"kilometer", &TDataEntry::Kilometer};
constexpr TOfferField Power = {"power", &TDataEntry::Power};
constexpr TOfferField PreviousOwners = {"previousowners", &TDataEntry::PreviousOwners};
constexpr TOfferField TotalWeight = {"totalweight", &TDataEntry::TotalWeight};
constexpr TOfferField HasABS = {"HasABS", &TDataEntry::HasABS};
constexpr TOfferField HasAirCondition = {"HasAirCondition", &TDataEntry::HasAirCondition};
constexpr TOfferField HasAllWheel = {"HasAllWheel", &TDataEntry::HasAllWheel};
constexpr TOfferField HasAluminiumWheels = {"HasAluminiumWheels", &TDataEntry::HasAluminiumWheels};
constexpr TOfferField HasAuxiliaryHeating = {"HasAuxiliaryHeating", &TDataEntry::HasAuxiliaryHeating};
constexpr TOfferField HasCatalyzer = {"HasCatalyzer", &TDataEntry::HasCatalyzer};
constexpr TOfferField HasCentralLock = {"HasCentralLock", &TDataEntry::HasCentralLocking};
constexpr TOfferField HasCentralLocking = {"HasCentralLocking", &TDataEntry::HasCentralLocking};
constexpr TOfferField HasCompressor = {"HasCompressor", &TDataEntry::HasCompressor};
constexpr TOfferField HasCrane = {"HasCrane", &TDataEntry::HasCrane};
constexpr TOfferField HasDiscBrake = {"HasDiscBrake", &TDataEntry::HasDiscBrake};
constexpr TOfferField HasDivider = {"HasDivider", &TDataEntry::HasDivider};
constexpr TOfferField HasEBS = {"HasEBS", &TDataEntry::HasEBS};
constexpr TOfferField HasElectricStarter = {"HasElectricstarter", &TDataEntry::HasElectricStarter};
constexpr TOfferField HasElectricWindowLift = {"HasElectricWindowLift", &TDataEntry::HasElectricWindowLift};
constexpr TOfferField HasEPC = {"HasEPC", &TDataEntry::HasEPC};
constexpr TOfferField HasESP = {"HasESP", &TDataEntry::HasESP};
constexpr TOfferField HasFullCasing = {"HasFullCasing", &TDataEntry::HasFullCasing};
constexpr TOfferField HasHitch = {"HasHitch", &TDataEntry::HasHitch};
constexpr TOfferField HasHydraulics = {"HasHydraulics", &TDataEntry::HasHydraulics};
constexpr TOfferField HasIntarder = {"HasIntarder", &TDataEntry::HasIntarder};
constexpr TOfferField HasKickStarter = {"HasKickstarter", &TDataEntry::HasKickStarter};
constexpr TOfferField HasLeather = {"HasLeather", &TDataEntry::HasLeather};
constexpr TOfferField HasLiftgate = {"HasLiftgate", &TDataEntry::HasLiftgate};
constexpr TOfferField HasNavigation = {"HasNavigation", &TDataEntry::HasNavigation};
constexpr TOfferField HasParticleFilter = {"HasParticleFilter", &TDataEntry::HasParticleFilter};
constexpr TOfferField HasRetarder = {"HasRetarder", &TDataEntry::HasRetarder};
constexpr TOfferField HasSeatHeating = {"HasSeatHeating", &TDataEntry::HasSeatHeating};
constexpr TOfferField HasSlidingDoor = {"HasSlidingDoor", &TDataEntry::HasSlidingDoor};
constexpr TOfferField HasSportPackage = {"HasSportPackage", &TDataEntry::HasSportPackage};
constexpr TOfferField HasSunroof = {"HasSunroof", &TDataEntry::HasSunroof};
constexpr TOfferField HasSuspension = {"HasSuspension", &TDataEntry::HasSuspension};
constexpr TOfferField HasTempomat = {"HasTempomat", &TDataEntry::HasTempomat};
constexpr TOfferField HasTV = {"HasTV", &TDataEntry::HasTV};
constexpr TOfferField HasXenon = {"HasXenon", &TDataEntry::HasXenon};
constexpr TOfferField IsAP = {"IsAP", &TDataEntry::IsAP};
constexpr TOfferField IsCommunalCar = {"IsCommunalCar", &TDataEntry::IsCommunalCar};
constexpr TOfferField IsCrashCar = {"IsCrashCar", &TDataEntry::IsCrashCar};

// Adding a field to a category is one name here.
constexpr TOfferField Cars[] = {Fuel,
                                Build,
                                Kilometer,
                                ConstructionYear,
                                Power,
                                Color,
                                Gear,
                                EmissionClass,
                                Doors,
                                CubicCapacity,
                                GeneralInspection,
                                PreviousOwners,
                                ClimateType,
                                IsAP,
                                IsCrashCar,
                                HasABS,
                                HasESP,
                                HasNavigation,
                                HasElectricWindowLift,
                                HasAirCondition,
                                HasAluminiumWheels,
                                HasSunroof,
                                HasXenon,
                                HasLeather,
                                HasAllWheel,
                                HasEPC,
                                HasSportPackage};
constexpr TOfferField Trailers[] = {ConstructionYear, Axes,   TotalWeight, Cargo,       IsAP,          IsCrashCar,
                                    HasABS,           HasEBS, HasCrane,    HasLiftgate, HasSuspension, HasDiscBrake};
constexpr TOfferField Vans[] = {Fuel,
                                Build,
                                Kilometer,
                                ConstructionYear,
                                Power,
                                Color,
                                Gear,
                                TotalWeight,
                                IsAP,
                                IsCrashCar,
                                IsCommunalCar,
                                HasABS,
                                HasNavigation,
                                HasAirCondition,
                                HasAllWheel,
                                HasHitch,
                                HasAuxiliaryHeating,
                                HasSlidingDoor,
                                HasDivider,
                                HasCentralLocking};
constexpr TOfferField Trucks[] = {Fuel,
                                  Build,
                                  Kilometer,
                                  ConstructionYear,
                                  Power,
                                  Color,
                                  Gear,
                                  DrivingCab,
                                  EmissionClass,
                                  Axes,
                                  TotalWeight,
                                  IsAP,
                                  IsCrashCar,
                                  IsCommunalCar,
                                  HasABS,
                                  HasNavigation,
                                  HasAirCondition,
                                  HasAllWheel,
                                  HasHitch,
                                  HasAuxiliaryHeating,
                                  HasEBS,
                                  HasHydraulics,
                                  HasIntarder,
                                  HasCompressor,
                                  HasCrane,
                                  HasLiftgate,
                                  HasRetarder};
constexpr TOfferField SemiTrailers[] = {ConstructionYear, Axes,   TotalWeight, Cargo,         IsAP,
                                        IsCrashCar,       HasABS, HasEBS,      HasSuspension, HasDiscBrake};
constexpr TOfferField Tractors[] = {Fuel,
                                    Build,
                                    Kilometer,
                                    ConstructionYear,
                                    Power,
                                    Color,
                                    Gear,
                                    EmissionClass,
                                    DrivingCab,
                                    Axes,
                                    IsCrashCar,
                                    HasABS,
                                    HasESP,
                                    HasNavigation,
                                    HasAirCondition,
                                    HasAllWheel,
                                    HasAuxiliaryHeating,
                                    HasEBS,
                                    HasHydraulics,
                                    HasIntarder,
                                    HasCompressor,
                                    HasRetarder,
                                    HasFullCasing};
constexpr TOfferField Campers[] = {Fuel,
                                   Kilometer,
                                   ConstructionYear,
                                   Power,
                                   Color,
                                   Gear,
                                   IsAP,
                                   IsCrashCar,
                                   HasABS,
                                   HasNavigation,
                                   HasAirCondition,
                                   HasAllWheel,
                                   HasEPC,
                                   HasHitch,
                                   HasParticleFilter,
                                   HasSeatHeating,
                                   HasAuxiliaryHeating,
                                   HasTempomat,
                                   HasCentralLock,
                                   HasTV};
constexpr TOfferField Bikes[] = {Fuel, Kilometer,  ConstructionYear, Power,        Color,          Gear,
                                 CA,   IsCrashCar, HasABS,           HasCatalyzer, HasKickStarter, HasElectricStarter};
constexpr TOfferField Auctions[] = {Build, Kilometer, ConstructionYear, Power};

} // namespace

std::span<const TOfferField> CommonFields()
{
    return Common;
}

std::span<const TOfferField> CategoryFields(TSearchEntryType type)
{
    static constexpr std::span<const TOfferField> fields[] = {Cars,     Trailers, Vans,  Trucks,  SemiTrailers,
                                                              Tractors, Campers,  Bikes, Auctions};
    return fields[type];
}

bool HasField(TSearchEntryType type, const decltype(TOfferField::Member)& member)
{
    return std::ranges::any_of(CategoryFields(type), [&](const TOfferField& field) { return field.Member == member; });
}
