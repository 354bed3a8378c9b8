#pragma once

#include <QDateTime>
#include <QList>

struct TPriceItem
{
    double Price = 0;
    QDateTime Date;

    bool operator==(const TPriceItem&) const = default;
};

/// The price points of an offer, oldest first.
struct TPriceHistory
{
    QList<TPriceItem> Items;

    void Add(double price, const QDateTime& date) { Items.append({price, date}); }

    /// The stored form, which keeps only the day of each point: "12500:01.12.2026|11990,5:24.12.2026".
    QString AsStr() const;

    /// Reads the stored form. A point whose date is unreadable gets `now`.
    static TPriceHistory FromStr(const QString& text, const QDateTime& now);

    bool operator==(const TPriceHistory&) const = default;
};
