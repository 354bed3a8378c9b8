#pragma once

#include "base/result.h"
#include "model/marketplace.h"
#include "platform/folders.h"

#include <QMap>

/// The content of server.ini: where the services are, and what is agreed with them. Nothing is built in, so a key that
/// is missing is empty. Addresses are whole base addresses, without a slash at the end.
struct TServerData
{
    /// The data server that the last login assigned: host[:port].
    QString Server;
    QString Alternative;
    QString AccountService;
    QString AuctionService;
    QString SearchService;
    QString ParkingService;
    QString ValuationService;
    QString TopOffersService;
    QString MailService;
    QString AppService;
    QString DialRelay;
    /// The address:port at which to look for phones; empty asks the whole local network.
    QString DialDiscovery;
    QString DefinitionsHost;
    QString UpdateHost;
    /// The vendor's site, with its help pages.
    QString Website;
    /// The mail address that the about box names.
    QString SupportMail;
    QString StartPage;
    QString MapService;
    QString RailService;
    QString DatForm;
    /// The site that serves AutoScout24's print views.
    QString AutoScoutPrintSite;
    /// The host[:port] that tells whether IPv6 works.
    QString IPv6Probe;

    // The secrets agreed with the services.
    /// Enciphers the account service's answers.
    QString AccountKey;
    /// The fixed part of the daily request token.
    QString TokenConstant;
    QString ParkingKey;
    QString MailPasswordText;
    QString MailSecretText;
    QString AppAuthText;
    QString StartPageUser;
    QString StartPagePassword;
    QString DialPairingPassword;

    /// The path of certificates to trust beside the system's; may be empty.
    QString CAFile;

    /// The marketplaces' sites, from section [marketplaces].
    QMap<TMarketplace, QString> MarketplaceSites;

    /// The site that serves a marketplace's print views.
    QString PrintSite(TMarketplace marketplace) const
    {
        return marketplace == mpAutoScout24 ? AutoScoutPrintSite : MarketplaceSites.value(marketplace);
    }
};

/// The one reader and writer of server.ini. Lives on the UI thread; a worker gets a copy of the data.
class TServerDataHandling
{
public:
    explicit TServerDataHandling(const TFolders& folders);

    const QString& Path() const { return fPath; }
    const TServerData& GetServerData() const { return fData; }

    /// Records the data server that a login assigned. It holds for this run even when writing fails.
    TStatus SetServer(const QString& server);

private:
    QString fPath;
    TServerData fData;
};
