#include "price_history.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"

QString TPriceHistory::AsStr() const
{
    QStringList points;
    for (const TPriceItem& item : Items)
        points << NumberToText(item.Price) + u':' + DateToText(item.Date.date());
    return points.join(u'|');
}

TPriceHistory TPriceHistory::FromStr(const QString& text, const QDateTime& now)
{
    TPriceHistory history;
    for (const QString& point : Explode(QStringLiteral("|"), text)) {
        const QStringList parts = Explode(QStringLiteral(":"), point);
        if (parts.size() < 2)
            continue;
        const QDate day = TextToDate(parts[1]);
        history.Add(NumberOrZero(parts[0]), day.isValid() ? day.startOfDay() : now);
    }
    return history;
}
