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

/// How many characters of a host a sentence shows.
constexpr qsizetype LongestShownHost = 60;

/// A letter that a host may show as it is: one of the Latin alphabet, with or without the marks of Western languages.
/// Letters of other alphabets, and the rarer Latin ones, can copy the look of a familiar host.
bool IsPlainHostLetter(QChar c)
{
    return c.unicode() < 0x80 || (c.unicode() >= 0xC0 && c.unicode() <= 0xFF && c.isLetter());
}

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

QString ShownHost(const QUrl& address)
{
    QString host = address.host();
    if (!std::ranges::all_of(host, IsPlainHostLetter))
        host = address.host(QUrl::EncodeUnicode);
    return host.size() > LongestShownHost ? u'…' + host.last(LongestShownHost - 1) : host;
}
