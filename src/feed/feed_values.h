#pragma once

#include "lookup/geo_handling.h"
#include "model/marketplace.h"

#include <QDateTime>

// How the texts in a service's items are read.

/// The "usagestate" of an accident vehicle.
inline const QString AccidentState = QStringLiteral("3");

/// A flag is false only as exactly "0".
inline bool IsTrueValue(const QString& text)
{
    return text != u'0';
}

/// The marketplace of a "platform". Whatever the data service does not carry counts as Mobile.
TMarketplace PlatformFromCode(const QString& text);

/// Reads "2026-12-24 18:30:00" by position, whatever its separators; invalid when that is no time.
QDateTime ParseDateTime(QStringView text);

/// A number with "." as its decimal mark; 0 for anything else.
double StrToFloatDot(const QString& text);

/// "150000" gives "150.000"; a text that is no number stays as it is.
QString FormatThousands(const QString& text);

/// The horse power of a whole number of kilowatts; "0" for any other text.
QString KWToPS(const QString& text);

/// A telephone line as the dialler expects it: a leading "+49" becomes "49".
QString TelephoneLine(const QString& number);

/// Whole kilometres; 0 when either position is unknown.
int CalcDistance(TGeoPosition from, TGeoPosition to);
