/*
 * Converts dates to and from German text, SQL text and counts of seconds, mostly with an invalid
 * value for none. Texts are cut into numbers, and the Qt types then refuse what no calendar or
 * clock has. Seconds come in two kinds that must not be mixed: real Unix time, and the local clock
 * reading counted as UTC.
 */
#include "dates.h"

namespace {

// The last second of the year 9999.
constexpr qint64 MaxUnixSeconds = 253402300799;

// Zero is refused because `DateTimeToUnix` writes it for none, so the first second of 1970 UTC
// cannot be read back.
bool IsUnixTime(qint64 seconds)
{
    return seconds != 0 && seconds >= -MaxUnixSeconds && seconds <= MaxUnixSeconds;
}

// A part that is missing or not a number gives 0, which is why an SQL date without a clock reads
// as midnight.
int SqlNumber(QStringView text, qsizetype start, qsizetype length)
{
    return text.mid(start, length).toInt();
}

} // namespace

QString DateToText(QDate date)
{
    return date.toString(u"dd.MM.yyyy");
}

QDate TextToDate(const QString& text)
{
    const QList<QStringView> parts = QStringView(text).trimmed().split(u'.');
    // The year needs four characters, so "24.12.26" gives none and not a day in the year 26.
    if (parts.size() != 3 || parts[2].size() != 4)
        return {};
    return {parts[2].toInt(), parts[1].toInt(), parts[0].toInt()};
}

QString DateTimeToText(const QDateTime& time)
{
    return time.time() == QTime(0, 0) ? DateToText(time.date()) : time.toString(u"dd.MM.yyyy HH:mm:ss");
}

QDateTime OrZeroDate(const QDateTime& time)
{
    return time.isValid() ? time : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QDateTime TextToDateTime(const QString& text)
{
    const QString simplified = text.simplified();
    const QDate day = TextToDate(simplified.section(u' ', 0, 0));
    const QString clock = simplified.section(u' ', 1);
    const QTime time =
        clock.isEmpty() ? QTime(0, 0) : QTime::fromString(clock, clock.count(u':') > 1 ? "H:m:s" : "H:m");
    return day.isValid() && time.isValid() ? QDateTime(day, time) : QDateTime();
}

QString DateTimeToSql(const QDateTime& time)
{
    return time.isValid() ? time.date().toString(Qt::ISODate) + u' ' + time.time().toString(Qt::ISODate) : QString();
}

QDateTime SqlToDateTime(QStringView text)
{
    const QDate day = SqlToDate(text);
    const QTime time(SqlNumber(text, 11, 2), SqlNumber(text, 14, 2), SqlNumber(text, 17, 2));
    return day.isValid() && time.isValid() ? QDateTime(day, time) : QDateTime();
}

QDate SqlToDate(QStringView text)
{
    return {SqlNumber(text, 0, 4), SqlNumber(text, 5, 2), SqlNumber(text, 8, 2)};
}

qint64 DateTimeToUnix(const QDateTime& time)
{
    return time.isValid() ? time.toSecsSinceEpoch() : 0;
}

QDateTime UnixToDateTime(qint64 seconds)
{
    return IsUnixTime(seconds) ? QDateTime::fromSecsSinceEpoch(seconds) : QDateTime();
}

qint64 LocalClockToUnix(const QDateTime& time)
{
    return DateTimeToUnix(QDateTime(time.date(), time.time(), Qt::UTC));
}

std::chrono::seconds AgeOfStamp(qint64 stamp, const QDateTime& now)
{
    // As much as the clock is corrected now and then.
    constexpr std::chrono::seconds Correction = std::chrono::minutes(1);
    const std::chrono::seconds age(LocalClockToUnix(now) - stamp);
    // A stamp 30 seconds ahead gives -30 and counts as age zero below; one 61 seconds ahead gives
    // the maximum, to which a caller cannot add without overflow.
    if (age < -Correction)
        return std::chrono::seconds::max();
    return std::max(age, std::chrono::seconds::zero());
}

QDateTime UnixToLocalClock(qint64 seconds)
{
    if (!IsUnixTime(seconds))
        return {};
    // Taken apart in UTC and put together as local time, so 3600 reads as 01:00 on the local
    // clock.
    const QDateTime reading = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return {reading.date(), reading.time()};
}
