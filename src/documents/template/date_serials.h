#pragma once

#include <QDateTime>

#include <optional>

// Templates count time in days since 30 December 1899, with the time of day as the fraction. They know no time zones.

double ToSerial(QDate day, QTime time = {0, 0});

/// The wall-clock reading of a serial; one beyond the years 1 to 9999 gives the nearest that is not.
QDateTime FromSerial(double serial);

/// Reads "24.12.2023", "18:30", "18:30:05", or a date and a time.
std::optional<double> TextToSerial(const QString& text);

/// A date whose year, month or day may be unknown, which is 0.
struct TDateRecord
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
    /// The day on which it was written down; it stands in for what is unknown or impossible.
    QDate Today;

    bool IsUnknown() const { return Year == 0 && Month == 0 && Day == 0; }
};

/// The known parts joined by dots; empty for a date that does not exist.
QString LooseDateToString(const TDateRecord& date);
double LooseDateToDateTime(const TDateRecord& date);
TDateRecord DateTimeToLooseDate(double serial);

/// The first and the last moment of the year, month or day that a loose date stands for.
double LooseDateStart(const TDateRecord& date);
double LooseDateEnd(const TDateRecord& date);
