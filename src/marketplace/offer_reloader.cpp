#include "offer_reloader.h"

#include "base/text.h"
#include "marketplace/marketplace_rules.h"

namespace {

/// False when no answer arrived.
bool ReadPage(TDataEntry& offer, const QString& address, const THTTPOptions& options, const std::stop_token& stop)
{
    const TNumberRule& rule = RulesOf(offer.Marketplace).Numbers;
    const TOfferPage page = FetchPage(address, rule.Request, options, stop);
    rule.Parser(page.Text, offer);
    return page.Arrived();
}

void RemoveTrunkZeros(QStringList& numbers)
{
    for (QString& number : numbers)
        number = ReplaceFirst(number, "(0)", {});
    numbers.removeDuplicates();
}

} // namespace

TOfferReloader::TOfferReloader(const TPropertiesHandling& settings, const TServerDataHandling& serverData)
    : fSettings(settings), fServerData(serverData)
{
}

void TOfferReloader::ReloadNumbers(const TDataEntry& offer, QObject* context, TOnReloaded onReloaded,
                                   std::function<void()> onDidntLoad)
{
    auto reload = [offer, address = Address(offer),
                   options = Options()](const std::stop_token& stop) -> std::optional<TDataEntry> {
        TDataEntry reloaded = offer;
        if (!RulesOf(offer.Marketplace).Numbers.Parser)
            return std::nullopt;
        // A page that did not come reads as an empty one, which names no number: the caller then goes on without.
        ReadPage(reloaded, address, options, stop);
        if (offer.Marketplace == mpQuoka)
            RemoveTrunkZeros(reloaded.Telephone);
        if (offer.Type == sePKW) {
            reloaded.Costs = offer.Costs;
            reloaded.Description = offer.Description;
        }
        return reloaded;
    };
    fNumberWorker.Run(context, std::move(reload),
                      [onReloaded = std::move(onReloaded),
                       onDidntLoad = std::move(onDidntLoad)](const std::optional<TDataEntry>& reloaded) {
                          if (reloaded)
                              onReloaded(*reloaded);
                          else if (onDidntLoad)
                              onDidntLoad();
                      });
}

void TOfferReloader::ReloadData(const TDataEntry& offer, QObject* context, TOnReloaded onReloaded)
{
    THTTPOptions direct = Options();
    direct.Proxy = {};
    auto reload = [offer, address = Address(offer), direct](const std::stop_token& stop) {
        TDataEntry reloaded = offer;
        const bool tellsMore = offer.Marketplace == mpAutoScout24 || offer.Marketplace == mpQuoka;
        if (tellsMore && ReadPage(reloaded, address, direct, stop))
            RemoveTrunkZeros(reloaded.Telephone);
        return reloaded;
    };
    fDataWorker.Run(context, std::move(reload), std::move(onReloaded));
}

void TOfferReloader::ReloadOwnerData(const TDataEntry& offer, QObject* context,
                                     std::function<void(const QString&)> onSeller)
{
    auto reload = [rule = RulesOf(offer.Marketplace).Seller, address = SellerPageAddress(offer),
                   options = Options()](const std::stop_token& stop) {
        return rule.Parser ? rule.Parser(FetchPage(address, rule.Request, options, stop).Text) : QString();
    };
    fDataWorker.Run(context, std::move(reload), std::move(onSeller));
}

THTTPOptions TOfferReloader::Options() const
{
    return HTTPOptions(fSettings.GetProperties(), fServerData.GetServerData());
}

QString TOfferReloader::Address(const TDataEntry& offer) const
{
    return offer.GetURL(fSettings.GetProperties().BrowserForceDesktopView);
}

void ApplyReloadedData(TDataEntry& offer, const TDataEntry& reloaded)
{
    offer.Costs = reloaded.Costs;
    offer.Description = reloaded.Description;
    if (!reloaded.Telephone.isEmpty())
        offer.Telephone = reloaded.Telephone;
}

QString SellerPageAddress(const TDataEntry& offer)
{
    if (offer.Marketplace == mpKleinanzeigen)
        return offer.URLMobile();
    return offer.Marketplace == mpMobile ? offer.GetURL().section("&ts=", 0, 0) : offer.GetURL();
}
