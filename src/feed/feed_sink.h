#pragma once

#include "model/data_entry.h"

/// What the saved search that accepted an offer asks for.
struct TNewDataEntryFlags
{
    bool DoDirectCall = false;
    bool DoEMailNotify = false;
    bool DoAppNotify = false;

    bool operator==(const TNewDataEntryFlags&) const = default;
};

/// What came of one answer of the data service.
struct TParseCounts
{
    /// The items of the answer.
    int Counter = 0;
    /// The offers that were handed over.
    int CounterFiltered = 0;
    TSearchEntryType VehicleType = sePKW;

    bool operator==(const TParseCounts&) const = default;
};

/// Takes what the feed brings. It is called on the UI thread, never after `Stop`, and may itself stop the feed.
class IFeedSink
{
public:
    virtual ~IFeedSink() = default;

    /// An accepted offer, in the order of its answer. Its `Type` is the category.
    virtual void NewDataEntry(const TDataEntry& offer, const TNewDataEntryFlags& flags) = 0;

    /// Follows the offers of every answer that had items.
    virtual void CountNotify(const TParseCounts& counts) = 0;

    /// The data service keeps refusing the daily token.
    virtual void ForceNewKeys() = 0;
};
