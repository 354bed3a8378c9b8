#include "date_serials.h"

#include "base/dates.h"
#include "base/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

const QDate DayZero(1899, 12, 30);
constexpr double MsPerDay = 24 * 60 * 60 * 1000;

/// Invalid when the known parts name no day.
QDate Completed(const TDateRecord& date)
{
    return {date.Year != 0 ? date.Year : date.Today.year(), std::max(date.Month, 1), std::max(date.Day, 1)};
}

/// The first day of the period, and the day after its last.
std::pair<QDate, QDate> Period(const TDateRecord& date)
{
    if (date.Year == 0 || date.Month == 0) {
        const QDate newYear = Completed({.Year = date.Year, .Today = date.Today});
        return {newYear, newYear.addYears(1)};
    }
    const QDate first = Completed(date);
    if (!first.isValid())
        return {date.Today, date.Today.addDays(1)};
    return {first, date.Day == 0 ? first.addMonths(1) : first.addDays(1)};
}

} // namespace

double ToSerial(QDate day, QTime time)
{
    return static_cast<double>(DayZero.daysTo(day)) + time.msecsSinceStartOfDay() / MsPerDay;
}

QDateTime FromSerial(double serial)
{
    static const double first = ToSerial({1, 1, 1});
    static const double last = ToSerial({9999, 12, 31}, {23, 59, 59, 999});
    return DayZero.startOfDay(Qt::UTC).addMSecs(RoundHalfEven(std::clamp(serial, first, last) * MsPerDay));
}

std::optional<double> TextToSerial(const QString& text)
{
    const bool isTimeOnly = !text.contains(u'.') && text.contains(u':');
    const QDateTime time = TextToDateTime(isTimeOnly ? DateToText(DayZero) + u' ' + text : text);
    return time.isValid() ? std::optional(ToSerial(time.date(), time.time())) : std::nullopt;
}

QString LooseDateToString(const TDateRecord& date)
{
    const auto part = [](int number, int width) {
        return number == 0 ? QString() : QString::number(number).rightJustified(width, u'0');
    };
    if (!Completed(date).isValid())
        return {};
    QStringList parts = {part(date.Day, 2), part(date.Month, 2), part(date.Year, 4)};
    while (!parts.isEmpty() && parts.first().isEmpty())
        parts.removeFirst();
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts.join(u'.');
}

double LooseDateToDateTime(const TDateRecord& date)
{
    const QDate day = Completed(date);
    return ToSerial(day.isValid() ? day : date.Today);
}

TDateRecord DateTimeToLooseDate(double serial)
{
    const QDate day = FromSerial(serial).date();
    return {day.year(), day.month(), day.day(), day};
}

double LooseDateStart(const TDateRecord& date)
{
    return ToSerial(Period(date).first);
}

double LooseDateEnd(const TDateRecord& date)
{
    return ToSerial(Period(date).second.addDays(-1), {23, 59, 59, 999});
}
