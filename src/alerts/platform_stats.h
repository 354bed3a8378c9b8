#pragma once

#include "model/marketplace.h"

#include <map>

/// How many offer pages of each marketplace the dealer has opened since the last report. Lives on the UI thread.
class TPlatformStatHandling
{
public:
    void UpdateStats(TMarketplace marketplace, int value) { fCounts[marketplace] += value; }
    void Reset() { fCounts.clear(); }

    /// "1:0,2:2,3:0,...", for the marketplaces that a dealer can choose.
    QString AsString() const;

private:
    std::map<TMarketplace, int> fCounts;
};
