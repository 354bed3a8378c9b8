#pragma once

#include "base/result.h"
#include "feed/offer_keys.h"
#include "lookup/geo_handling.h"

#include <QJsonObject>

#include <vector>

/// Turns the JSON items of one service into offers. Immutable; for any thread.
class TOfferReader
{
public:
    /// The live feed's items of a category. `dealer` is where `Distance` counts from.
    static TOfferReader ForFeed(TSearchEntryType type, TGeoPosition dealer);

    /// The cars of the TOP-offers service, which come with their rated price and belong to no saved search.
    static TOfferReader ForTopOffers(TGeoPosition dealer);

    /// The cars of the search service. `TKFZParser` reads its whole answers.
    static TOfferReader ForSearchService(const TConvertHandling& codes, TGeoPosition dealer);

    /// An error when the item lacks one of its keys or has no readable date.
    TResult<TDataEntry> Read(const QJsonObject& item) const;

private:
    struct TKey
    {
        QByteArray Name;
        TFill Fill;
        bool IsOptional = false;
    };

    TOfferReader(TSearchEntryType type, const QByteArray& keys, const TFills& fills,
                 std::function<void(TDataEntry&)> finish);

    TSearchEntryType fType;
    std::vector<TKey> fKeys;
    std::function<void(TDataEntry&)> fFinish;
};
