#include "platform_stats.h"

#include <QStringList>

QString TPlatformStatHandling::AsString() const
{
    QStringList pairs;
    for (const TMarketplaceInfo& marketplace : Marketplaces) {
        const int count = fCounts.contains(marketplace.Number) ? fCounts.at(marketplace.Number) : 0;
        pairs << QString::number(marketplace.Number) + u':' + QString::number(count);
    }
    return pairs.join(u',');
}
