/*
 * Tells whether an address belongs to a site from the server data, comparing parsed hosts, ports
 * and paths instead of searching the text.
 */
#include "sites.h"

#include "base/text.h"
#include "ui/browser/addresses.h"

namespace {

// The slash added to both sides makes whole segments match: "/home" and "/home/x" are below
// "/home", "/homes" is not. Normalising first resolves ".." steps, which could otherwise lead out
// of the base.
bool HasPathBelow(const QUrl& address, const QString& basePath)
{
    return QString(address.adjusted(QUrl::NormalizePathSegments).path() + u'/').startsWith(basePath + u'/');
}

} // namespace

bool IsBelow(const QString& address, const QString& base)
{
    return IsWebAddress(base) && IsSameOrigin(QUrl(address), QUrl(base)) &&
           HasPathBelow(QUrl(address), QUrl(base).path());
}

bool IsOnSite(const QString& address, const TServerData& servers, TMarketplace marketplace)
{
    const QUrl url(address);
    const QUrl site(servers.MarketplaceSites.value(marketplace));
    return IsWebAddress(address) && IsInDomain(url.host(), SiteDomain(servers, marketplace)) &&
           url.port() == site.port() && HasPathBelow(url, site.path());
}

QString SiteDomain(const TServerData& servers, TMarketplace marketplace)
{
    static const QRegularExpression prefix(R"(^(www|m|suchen)\.(?=.+\.))");
    return QUrl(servers.MarketplaceSites.value(marketplace)).host().remove(prefix);
}

bool OpensInPane(const QString& address, const TServerData& servers)
{
    const QString dealerHomes = QUrl(servers.MarketplaceSites.value(mpMobile)).path() + "/home";
    return (IsOnSite(address, servers, mpMobile) && HasPathBelow(QUrl(address), dealerHomes)) ||
           IsBelow(address, servers.MapService);
}
