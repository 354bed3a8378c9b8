#pragma once

#include "base/result.h"
#include "lookup/built_in.h"

/// The display texts of the live feed's codes, compiled into the program. An unknown code gives an empty text, or "-"
/// for the cab and the gearbox. Immutable and cheap to copy; for any thread.
class TIConvertHandling
{
public:
    QString ConvertFuel(const QString& code) const { return fFuels.value(code); }
    QString ConvertBodyColor(const QString& code) const { return fColors.value(code); }
    QString ConvertBodyType(const QString& code) const { return fBodyTypePKW.value(code); }
    QString ConvertBodyTypeTruckSmall(const QString& code) const { return fBodyTypeTruckSmall.value(code); }
    QString ConvertBodyTypeTruckBig(const QString& code) const { return fBodyTypeTruckBig.value(code); }
    QString ConvertBodyTypeTractor(const QString& code) const { return fBodyTypeTractor.value(code); }
    QString ConvertDrivingCab(const QString& code) const { return fDrivingCabs.value(code, QStringLiteral("-")); }
    QString ConvertGearingType(const QString& code) const { return fGearingTypes.value(code, QStringLiteral("-")); }

private:
    TDictionary fFuels = BuiltInDictionary(BuiltInCodes(), "fuel");
    TDictionary fColors = BuiltInDictionary(BuiltInCodes(), "bodycolor");
    TDictionary fBodyTypePKW = BuiltInDictionary(BuiltInCodes(), "bodytype");
    TDictionary fBodyTypeTruckSmall = BuiltInDictionary(BuiltInCodes(), "build_trucksmall");
    TDictionary fBodyTypeTruckBig = BuiltInDictionary(BuiltInCodes(), "build_truckbig");
    TDictionary fBodyTypeTractor = BuiltInDictionary(BuiltInCodes(), "build_tractor");
    TDictionary fDrivingCabs = BuiltInDictionary(BuiltInCodes(), "drivingcab");
    TDictionary fGearingTypes = BuiltInDictionary(BuiltInCodes(), "gearingtype");
};

/// The display texts of the search service's codes, from data/vurc.vdb. An unknown code stays as it is. Immutable and
/// cheap to copy; for any thread.
class TConvertHandling
{
public:
    static TResult<TConvertHandling> Open(const QString& programFolder);

    QString ConvertBodyColor(const QString& code) const { return Convert("bodycolor", code); }
    QString ConvertBodyType(const QString& code) const { return Convert("bodytype", code); }
    QString ConvertBuildTractor(const QString& code) const { return Convert("build_tractor", code); }
    QString ConvertBuildTruckBig(const QString& code) const { return Convert("build_truckbig", code); }
    QString ConvertBuildTruckSmall(const QString& code) const { return Convert("build_trucksmall", code); }
    QString ConvertDrivingCab(const QString& code) const { return Convert("drivingcab", code); }
    QString ConvertEmissionClass(const QString& code) const { return Convert("emissionclass", code); }
    QString ConvertFuel(const QString& code) const { return Convert("fuel", code); }
    QString ConvertGearingType(const QString& code) const { return Convert("gearingtype", code); }
    QString ConvertUsageState(const QString& code) const { return Convert("usagestate", code); }

private:
    TConvertHandling() = default;

    QString Convert(const QString& table, const QString& code) const { return fTables[table].value(code, code); }

    QHash<QString, TDictionary> fTables;
};
