#pragma once

#include "feed/matching/criteria.h"
#include "feed/matching/term.h"
#include "model/marketplace.h"

#include <QHash>

/// The saved searches of one category, compiled once and tried on the raw items of the feed. For one thread at a time.
class TSearchMatcher
{
public:
    /// Accepts nothing.
    TSearchMatcher() = default;
    TSearchMatcher(TSearchEntryType type, const TSearchEntries& searches, const TSEMarketplaces& marketplaces);

    bool IsEmpty() const { return fSearches.empty(); }

    /// The search that wants the item, or null. Of several, the first wins for cars and the last for all others. A
    /// broken search accepts nothing, and disturbs no other.
    const TSearchEntry* ValidWithFilter(const QJsonObject& item);

private:
    struct TCompiledSearch
    {
        TSearchEntry Entry;
        std::vector<TCheck> Checks;
    };
    /// Places in `fSearches`, in order.
    using TPlaces = std::vector<size_t>;

    struct TMake
    {
        TTerm Term;
        TPlaces Searches;
    };

    const TPlaces& CandidatesFor(const TItemValue& manufacturer);

    TSEMarketplaces fMarketplaces;
    TItemKeys fKeys;
    size_t fPlatform = fKeys.PlaceOf("platform");
    size_t fManufacturer = fKeys.PlaceOf("manufacturer");

    /// In the order in which they win.
    std::vector<TCompiledSearch> fSearches;
    TPlaces fForAllMakes;
    QHash<QString, TMake> fMakes;
    /// The feed knows a few hundred manufacturers, so which searches want one is worked out once.
    QHash<QString, TPlaces> fCandidates;
};
