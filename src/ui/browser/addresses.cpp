#include "addresses.h"

#include <algorithm>

namespace {

const QStringList AdvertisingDomains = {
    "2mdn.net",
    "adform.net",
    "adition.com",
    "adnxs.com",
    "adsafeprotected.com",
    "adscale.de",
    "amazon-adsystem.com",
    "casalemedia.com",
    "criteo.com",
    "criteo.net",
    "doubleclick.net",
    "googleadservices.com",
    "googlesyndication.com",
    "googletagservices.com",
    "openx.net",
    "outbrain.com",
    "pubmatic.com",
    "rubiconproject.com",
    "smartadserver.com",
    "taboola.com",
    "yieldlab.net",
};

int EffectivePort(const QUrl& address)
{
    return address.port(address.scheme() == "https" ? 443 : 80);
}

} // namespace

bool IsInDomain(const QString& host, const QString& domain)
{
    const qsizetype start = host.size() - domain.size();
    return !domain.isEmpty() && host.endsWith(domain, Qt::CaseInsensitive) && (start == 0 || host[start - 1] == u'.');
}

bool IsProgramLink(const QUrl& address)
{
    return address.scheme() == "tel" || address.scheme() == "mailto" || address.scheme().startsWith("doapp");
}

bool IsAdvertisement(const QUrl& address)
{
    const QString host = address.host();
    return std::ranges::any_of(AdvertisingDomains, [&](const QString& domain) { return IsInDomain(host, domain); });
}

bool IsSameOrigin(const QUrl& left, const QUrl& right)
{
    return left.scheme() == right.scheme() && left.host() == right.host() &&
           EffectivePort(left) == EffectivePort(right);
}
