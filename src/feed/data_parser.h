#pragma once

#include "db/db_price_history.h"
#include "feed/feed_sink.h"
#include "feed/matching/search_matcher.h"
#include "feed/offer_reader.h"
#include "model/search_query.h"

#include <stop_token>

struct TAcceptedOffer
{
    TDataEntry Offer;
    TNewDataEntryFlags Flags;
};

/// Picks from the items of one category the offers that the dealer's searches want. For one thread at a time.
class TDataParser
{
public:
    /// Begins without searches and without previous prices.
    TDataParser(TSearchEntryType type, const TSearchQueryAll& query);

    void SetSearches(const TSearchEntries& searches);
    bool HasSearches() const { return !fMatcher.IsEmpty(); }

    /// Opens the category's price file, anew if it is open.
    void LoadPriceHistory(const QString& statFolder);
    void UnloadPriceHistory() { fPriceHistory.reset(); }

    /// The accepted offers in the order of their items. An item that cannot be read is left out.
    std::vector<TAcceptedOffer> ParseData(const QJsonArray& items, const std::stop_token& stop = {});

private:
    std::optional<TAcceptedOffer> Accept(const QJsonObject& item);

    const TSearchEntryType fType;
    const TSearchQueryAll fQuery;
    const TOfferReader fReader;
    TSearchMatcher fMatcher;
    std::optional<TDBPriceHistory> fPriceHistory;
};
