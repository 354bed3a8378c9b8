/*
 * Turns numbers, prices, distances and dates into display text, with an empty text or a fallback
 * where a value is missing.
 */
#include "list_texts.h"

#include "base/dates.h"
#include "base/numbers.h"

namespace {

constexpr qint64 SecondsPerDay = 24 * 60 * 60;
constexpr int AuctionDays = 7;

} // namespace

QString FormatGroupedNumber(const QString& number)
{
    const std::optional<double> value = ParseNumber(number);
    return value ? FormatDottedNumber(QString::number(RoundHalfEven(*value))) : number;
}

QString PriceText(const QString& price)
{
    // A price that nobody named is no "€" of its own.
    if (price.trimmed().isEmpty())
        return {};
    return FormatDottedNumber(price) + QStringLiteral(" €");
}

QString DistanceText(int distance)
{
    return distance > 0 ? QString::number(distance) + QStringLiteral(" km") : QString();
}

QString DateOrTimeText(const QDateTime& stamp, const QDateTime& now)
{
    // The distance counts both ways, so a stamp up to a day ahead shows its time too; at exactly
    // 86400 seconds the date takes over.
    const bool isRecent = stamp.isValid() && std::abs(stamp.secsTo(now)) < SecondsPerDay;
    return isRecent ? stamp.time().toString(Qt::ISODate) : DateToText(OrZeroDate(stamp).date());
}

qint64 AuctionDaysLeft(QDate start, QDate today)
{
    // A start today gives 7, one seven days ago 0, and one eight days ago -1, the same as no date.
    return start.isValid() ? today.daysTo(start.addDays(AuctionDays)) : -1;
}

QString AuctionEndText(qint64 daysLeft)
{
    if (daysLeft < 0)
        return "Beendet";
    if (daysLeft <= 1)
        return daysLeft == 0 ? "Heute" : "Morgen";
    return QString("in %1 Tagen").arg(daysLeft);
}
