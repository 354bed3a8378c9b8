#pragma once

#include <QDateTime>

#include <chrono>

// Dates are read and written in one fixed German format, whatever the desktop's locale. A date-time is local time,
// and an invalid one means "none": it is written as an empty text or as 0, and unreadable texts give it.

/// "24.12.2026"
QString DateToText(QDate date);

/// Reads day, month and four-digit year joined by dots.
QDate TextToDate(const QString& text);

/// "24.12.2026 18:30:00", or the date alone at exactly midnight.
QString DateTimeToText(const QDateTime& time);

/// The date-time, or for none the day from which stored dates count, 30 December 1899 at midnight, which is what
/// lists show and services are sent for an offer without a date.
QDateTime OrZeroDate(const QDateTime& time);
QDateTime TextToDateTime(const QString& text);

/// "2026-12-24 18:30:00"
QString DateTimeToSql(const QDateTime& time);

/// Reads "2026-12-24 18:30:00" or "2026-12-24".
QDateTime SqlToDateTime(QStringView text);
/// The day of either, whatever time follows it.
QDate SqlToDate(QStringView text);

qint64 DateTimeToUnix(const QDateTime& time);
QDateTime UnixToDateTime(qint64 seconds);

/// The wall-clock reading counted as if it were UTC, which is how most time stamps of the settings are kept.
qint64 LocalClockToUnix(const QDateTime& time);
QDateTime UnixToLocalClock(qint64 seconds);

/// How long ago a stamp of `LocalClockToUnix` was at `now`. One ahead of the clock by more than a small correction was
/// written while the clock stood ahead, and tells nothing of when: it counts as long ago.
std::chrono::seconds AgeOfStamp(qint64 stamp, const QDateTime& now);
