/*
 * Finds the saved search that wants an item. The constructor compiles the searches in winning
 * order and groups their places by make; ValidWithFilter reads the item's values, turns away
 * unwanted marketplaces, and tries the candidates for the manufacturer until one passes all its
 * checks. CandidatesFor caches its lists, so even a lookup changes the object.
 */
#include "search_matcher.h"

#include "feed/feed_values.h"
#include "feed/log.h"

namespace {

/// Sellers may type any manufacturer, and the program runs for days.
constexpr qsizetype MostManufacturersKept = 2000;

} // namespace

TSearchMatcher::TSearchMatcher(TSearchEntryType type, const TSearchEntries& searches,
                               const TSEMarketplaces& marketplaces)
    : fMarketplaces(marketplaces)
{
    const TISearchesHandling lookups;
    TSearchEntries ranked = searches;
    // A lower place wins, so the list is turned round where the last search shall win.
    if (type != sePKW)
        std::ranges::reverse(ranked);

    for (const TSearchEntry& search : ranked) {
        const QString& make = search.CarLabel;
        if (make != AllMakes && !fMakes.contains(make))
            fMakes[make].Term = TTerm::Wildcard(make);
        (make == AllMakes ? fForAllMakes : fMakes[make].Searches).push_back(fSearches.size());
        // The place noted above is the index that the search gets here, so the two pushes must
        // keep their order.
        fSearches.push_back({search, CompileCriteria(type, search, lookups, fKeys)});
    }
}

const TSearchEntry* TSearchMatcher::ValidWithFilter(const QJsonObject& item)
{
    const TItemValues values = fKeys.Read(item);
    if (!values[fPlatform].IsPresent) {
        qCWarning(LogFeed) << "An item names no platform";
        return nullptr;
    }
    if (!fMarketplaces[PlatformFromCode(values[fPlatform].Text)])
        return nullptr;

    for (const size_t place : CandidatesFor(values[fManufacturer])) {
        const TCompiledSearch& search = fSearches[place];
        if (std::ranges::all_of(search.Checks, [&values](const TCheck& check) { return check(values); }))
            return &search.Entry;
    }
    return nullptr;
}

const TSearchMatcher::TPlaces& TSearchMatcher::CandidatesFor(const TItemValue& manufacturer)
{
    if (!manufacturer.IsPresent)
        return fForAllMakes;
    if (const auto known = fCandidates.constFind(manufacturer.Text); known != fCandidates.cend())
        return *known;

    TPlaces candidates = fForAllMakes;
    for (const TMake& make : std::as_const(fMakes)) {
        if (make.Term.IsIn(manufacturer.Text))
            candidates.insert(candidates.end(), make.Searches.begin(), make.Searches.end());
    }
    // Sorting restores the winning order: places 0 and 3 for all makes and 1 for a matching make
    // give 0, 1, 3.
    std::ranges::sort(candidates);
    // Clearing ends the references that earlier calls returned, so a caller must not keep one.
    if (fCandidates.size() >= MostManufacturersKept)
        fCandidates.clear();
    return fCandidates[manufacturer.Text] = std::move(candidates);
}
