#pragma once

#include "model/marketplace.h"

#include <optional>

/// How many offer pages of one marketplace the dealer has opened.
struct TPlatformCounter
{
    TMarketplace Marketplace = mpNone;
    int Count = 0;
};

/// How many offer pages of each marketplace the dealer has opened since the last report, one counter for each
/// marketplace that a dealer can choose, in their order. Lives on the UI thread.
class TPlatformStatHandling
{
public:
    TPlatformStatHandling();

    // A marketplace without a counter is ignored, and has the count -1.
    void UpdateStats(TMarketplace marketplace, int value);
    int GetStats(TMarketplace marketplace) const;
    void ResetMarketplace(TMarketplace marketplace);
    void Reset();

    /// The counter at a place of the list, or nothing outside it.
    std::optional<TPlatformCounter> GetItems(int position) const;
    /// Replaces the counter at a place of the list; outside it, nothing happens.
    void SetItems(int position, TPlatformCounter counter);

    /// "1:0,2:2,3:0,...", in the order of the list.
    QString AsString() const;

private:
    std::size_t Place(TMarketplace marketplace) const;

    std::array<TPlatformCounter, Marketplaces.size()> fStats;
};
