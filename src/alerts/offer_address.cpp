/*
 * Chooses between an offer's own address and the data server's proxy, which serves only fresh
 * mobile offers with a listing id that aren't on a search host.
 */
#include "offer_address.h"

#include "base/encoding.h"

#include <QUrl>

namespace {

constexpr qint64 FreshMs = 60'000;

bool IsOnSearchHost(const TDataEntry& offer)
{
    return QUrl(offer.GetURL()).host().startsWith(u"suchen.");
}

} // namespace

QString GetURL(const TDataEntry& offer, const QString& url, const QString& vurServer, const QDateTime& now)
{
    // Dates slightly ahead of `now` count too; exactly 60 seconds apart doesn't.
    const bool isFresh = offer.Date.isValid() && std::abs(offer.Date.msecsTo(now)) < FreshMs;
    if (offer.Marketplace != mpMobile || !isFresh || IsOnSearchHost(offer))
        return url;
    const QString listingId = offer.GetPlatformIntID();
    return listingId.isEmpty() ? url : "http://" + vurServer + "/?cmd=PROXY&intid=" + EncodeBase64(listingId);
}
