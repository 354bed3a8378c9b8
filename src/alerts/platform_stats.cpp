#include "platform_stats.h"

#include <QStringList>

TPlatformStatHandling::TPlatformStatHandling()
{
    for (std::size_t place = 0; place < fStats.size(); ++place)
        fStats[place].Marketplace = Marketplaces[place].Number;
}

void TPlatformStatHandling::UpdateStats(TMarketplace marketplace, int value)
{
    if (const std::size_t place = Place(marketplace); place < fStats.size())
        fStats[place].Count += value;
}

int TPlatformStatHandling::GetStats(TMarketplace marketplace) const
{
    const std::size_t place = Place(marketplace);
    return place < fStats.size() ? fStats[place].Count : -1;
}

void TPlatformStatHandling::ResetMarketplace(TMarketplace marketplace)
{
    if (const std::size_t place = Place(marketplace); place < fStats.size())
        fStats[place].Count = 0;
}

void TPlatformStatHandling::Reset()
{
    for (TPlatformCounter& counter : fStats)
        counter.Count = 0;
}

std::optional<TPlatformCounter> TPlatformStatHandling::GetItems(int position) const
{
    if (position < 0 || position >= std::ssize(fStats))
        return std::nullopt;
    return fStats[position];
}

void TPlatformStatHandling::SetItems(int position, TPlatformCounter counter)
{
    if (position >= 0 && position < std::ssize(fStats))
        fStats[position] = counter;
}

QString TPlatformStatHandling::AsString() const
{
    QStringList pairs;
    for (const TPlatformCounter& counter : fStats)
        pairs << QString::number(counter.Marketplace) + u':' + QString::number(counter.Count);
    return pairs.join(u',');
}

/// That of the marketplace's first counter, as a replaced one may have made two; past the end when it has none.
std::size_t TPlatformStatHandling::Place(TMarketplace marketplace) const
{
    return std::ranges::find(fStats, marketplace, &TPlatformCounter::Marketplace) - fStats.begin();
}
