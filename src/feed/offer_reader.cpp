/*
 * Pairs the key names of a service with functions that put each key's text into an offer, and adds
 * a last step that works on the whole offer. Reading runs the fills in key order, checks the date
 * and only then takes that last step, which can therefore use and overwrite what the fills have
 * set.
 */
#include "offer_reader.h"

#include "base/json.h"
#include "feed/feed_values.h"

namespace {

constexpr int NoSavedSearch = -1;

} // namespace

TOfferReader TOfferReader::ForFeed(TSearchEntryType type, TGeoPosition dealer)
{
    const TFills fills = FeedFills(type);
    TOfferReader reader(type, FeedKeys(type), fills, [dealer](TDataEntry& offer) {
        offer.Distance = CalcDistance(dealer, {offer.Lat, offer.Lon});
    });
    // Optional, so a car without this key still becomes an offer, while a missing key of the list
    // is an error.
    if (type == sePKW)
        reader.fKeys.push_back({.Name = "ctype", .Fill = fills["ctype"], .IsOptional = true});
    return reader;
}

TOfferReader TOfferReader::ForTopOffers(TGeoPosition dealer)
{
    return {sePKW, FeedKeys(sePKW) + " avgp", FeedFills(sePKW), [dealer](TDataEntry& offer) {
                // This service numbers no marketplace beyond Kalaydo.
                if (offer.Marketplace > mpKalaydo)
                    offer.Marketplace = mpMobile;
                offer.Distance = CalcDistance(dealer, {offer.Lat, offer.Lon});
                offer.SEID = NoSavedSearch;
                offer.IsRankedArea = true;
            }};
}

TOfferReader TOfferReader::ForSearchService(const TConvertHandling& codes, TGeoPosition dealer)
{
    return {sePKW, SearchServiceKeys(), SearchServiceFills(codes), [dealer](TDataEntry& offer) {
                offer.Distance = TGeoHandling::GetDistance(dealer, {offer.Lat, offer.Lon});
                offer.HasChanged = true;
            }};
}

TOfferReader::TOfferReader(TSearchEntryType type, const QByteArray& keys, const TFills& fills,
                           std::function<void(TDataEntry&)> finish)
    : fType(type), fFinish(std::move(finish))
{
    // A blank at either end would otherwise yield an empty name, which no item has. Each name
    // needs its entry in `fills`: a missing one gives an empty function, which throws when it is
    // called.
    for (const QByteArray& name : keys.trimmed().split(' '))
        fKeys.push_back({name, fills[name]});
}

TResult<TDataEntry> TOfferReader::Read(const QJsonObject& item) const
{
    TDataEntry offer{.Type = fType};
    for (const TKey& key : fKeys) {
        const QJsonValue value = item.value(QLatin1String(key.Name));
        // Only an absent key is undefined; a JSON null counts as present and goes to the fill.
        if (!value.isUndefined())
            key.Fill(offer, JsonText(value));
        else if (!key.IsOptional)
            return TError{"The item has no key " + key.Name};
    }
    if (!offer.Date.isValid())
        return TError{"The item has no readable date"};
    fFinish(offer);
    return offer;
}
