#pragma once

#include <QDateTime>

// How values read in cards and cells.

/// A whole number with thousands dots. A text that is no number stays as it is.
QString FormatGroupedNumber(const QString& number);

/// "12.490 €"; empty when there is no price.
QString PriceText(const QString& price);

/// "42 km"; empty when the distance is not known.
QString DistanceText(int distance);

/// The time of a stamp that is less than a day from `now`, else its date: the zero date for none.
QString DateOrTimeText(const QDateTime& stamp, const QDateTime& now);

/// How many days an auction that began at `start` has left; negative when it is over.
qint64 AuctionDaysLeft(QDate start, QDate today);
QString AuctionEndText(qint64 daysLeft);
