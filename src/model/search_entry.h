#pragma once

#include "model/category.h"

#include <QList>

/// What a criterion holds when no value was chosen.
inline const QString AnyValue = QStringLiteral("beliebig");

/// What make and model hold when none was chosen.
inline const QString AllMakes = QStringLiteral("Alle");

/// A saved search of any category: a plain value with the criteria of all categories, of which each uses some.
///
/// Criteria hold the masks' display texts, several chosen values joined by ";". They become ids only when searching.
struct TSearchEntry
{
    TSearchEntryType Type = sePKW;

    /// The row id in the category's table.
    int ID = 0;
    /// The name as the dealer typed it, which may be empty. To show a name use `GetName`.
    QString Name;

    // What a match sets off.
    bool IsActive = false;
    bool DoEmailNotify = false;
    bool DoAppNotify = false;
    bool DoDirectCall = false;
    bool HighlightVehicles = false;
    /// Red in the low byte.
    int HighlightColor = 0;

    // The vehicle.
    /// The make.
    QString CarLabel;
    QString Model;
    /// A plain term, or free-text rules when it holds "{".
    QString TextSearch;
    QString Axes;
    /// A car's body types; the other categories use `Category`.
    QString Build;
    QString Category;
    QString ClimateType;
    QString Color;
    QString EmissionClass;
    QString Fuel;
    QString Gear;
    TCrashCars CrashCars = ccShow;

    // Ranges.
    QString CapacityFrom;
    QString CapacityTo;
    QString ConstructionYearFrom;
    QString ConstructionYearTo;
    QString CostsFrom;
    QString CostsTo;
    QString KilometerFrom;
    QString KilometerTo;
    QString PowerFrom;
    QString PowerTo;
    QString TotalWeightFrom;
    QString TotalWeightTo;

    // The offer and its seller.
    TOfferors Offeror = ofAll;
    QString DaysOld;
    bool IsMwSt = false;
    /// A car's VAT criterion: 0 any, 1 VAT must be shown, 2 it must not be.
    int IsMwStNew = 0;
    bool IsVB = false;
    QString Country;
    QString PostalCode;
    QString PostalRadius;
    /// The position of `PostalCode` in degrees; 0 when it is not known.
    double Lat = 0;
    double Lon = 0;

    // What the vehicle has to have.
    bool HasABS = false;
    bool HasAirCondition = false;
    bool HasAllWheel = false;
    bool HasAluminiumWheels = false;
    bool HasATD = false;
    bool HasCatalyser = false;
    bool HasCentralLocking = false;
    bool HasCompressor = false;
    bool HasCrane = false;
    bool HasElectroStarter = false;
    bool HasESP = false;
    bool HasHitch = false;
    bool HasHydraulic = false;
    bool HasKickStarter = false;
    bool HasLeather = false;
    bool HasLiftgate = false;
    bool HasNavigation = false;
    bool HasParkAssistance = false;
    bool HasParticleFilter = false;
    bool HasSeatHeating = false;
    bool HasSpeedControl = false;
    bool HasSportPackage = false;
    bool HasSunroof = false;
    bool HasXenon = false;
    bool IsHA = false;
    bool IsMetallic = false;
    bool IsNewCar = false;

    /// The stored name, or else one made of make, model and the first criterion that is set.
    QString GetName() const;

    /// The free-text rules in words; empty without rules.
    QString GetTextSearchDesc() const;

    bool IsMwStBool() const { return IsMwStNew == 1; }

    bool operator==(const TSearchEntry&) const = default;
};

using TSearchEntries = QList<TSearchEntry>;
