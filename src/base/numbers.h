#pragma once

#include <QString>

#include <optional>

// Numbers are read and written in one fixed German format, whatever the desktop's locale.

/// Rounds halves to the even neighbour. What does not fit is clamped, and NaN gives 0.
qint64 RoundHalfEven(double value);

/// A decimal number with a comma as its decimal mark and no thousands separators: "12490,5".
std::optional<double> ParseNumber(QStringView text);

/// `ParseNumber`, with 0 for a text that is no number.
double NumberOrZero(QStringView text);

/// The inverse of `ParseNumber`, with at most 15 significant digits and no trailing zeros.
QString NumberToText(double value);

/// A price however it was written: "." before exactly three digits groups thousands, any other "." or "," is the
/// decimal mark. "12.500", "12500.50" and "12.500,50" all read as meant.
std::optional<double> ParsePrice(const QString& text);

/// The first whole number in a text, thousands dots ignored: "150.000 km" gives 150000 and "75 kW (102 PS)" 75.
std::optional<qint64> FirstWholeNumber(QStringView text);

/// Groups the digits before the comma with dots: "12490,5" gives "12.490,5". Any other text stays as it is.
QString FormatDottedNumber(const QString& number);

/// The value raised or lowered by a percentage and rounded. A negative value, or result, gives the value back.
double AddXPercent(double value, double percent);
double DecXPercent(double value, double percent);

/// The horse-power figure of a kilowatt figure.
QString GetPSFromKW(double kilowatts);
