#pragma once

#include "base/bg_worker.h"
#include "model/data_entry.h"
#include "net/http_options.h"
#include "settings/properties_handling.h"

/// Reads single offer pages again for what the feed does not tell. Lives on the UI thread, where it also answers,
/// always later and never once `context` is gone. It works on a copy of the offer.
class TOfferReloader
{
public:
    using TOnReloaded = std::function<void(const TDataEntry& reloaded)>;

    TOfferReloader(const TPropertiesHandling& settings, const TServerDataHandling& serverData);

    /// For a call. `onDidntLoad` comes instead when the marketplace's pages tell no numbers, as Mobile's don't. After
    /// a page that did not come the offer comes back with the numbers it had. A car keeps its price and description.
    void ReloadNumbers(const TDataEntry& offer, QObject* context, TOnReloaded onReloaded,
                       std::function<void()> onDidntLoad = {});

    /// For showing an offer of AutoScout24 or Quoka: its numbers and, from the former, price and description. After a
    /// failure, and for other marketplaces, the offer comes back as it was. See `ApplyReloadedData`.
    void ReloadData(const TDataEntry& offer, QObject* context, TOnReloaded onReloaded);

    /// The seller's name and street on Mobile, AutoScout24 or Kleinanzeigen; empty when they are not to be had.
    void ReloadOwnerData(const TDataEntry& offer, QObject* context, std::function<void(const QString&)> onSeller);

private:
    THTTPOptions Options() const;
    QString Address(const TDataEntry& offer) const;

    const TPropertiesHandling& fSettings;
    const TServerDataHandling& fServerData;
    /// Apart from the other reloads, so that a call never queues behind them.
    TVURBGWorker fNumberWorker{4};
    TVURBGWorker fDataWorker{3};
};

/// Takes what `ReloadData` can change into the listed offer, which may itself have changed meanwhile.
void ApplyReloadedData(TDataEntry& offer, const TDataEntry& reloaded);

/// The address at which an offer's page names the seller.
QString SellerPageAddress(const TDataEntry& offer);
