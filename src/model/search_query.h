#pragma once

#include "model/marketplace.h"

#include <QStringList>

/// Which offers the dealer wants to see. Stored, and sent to the data service, as its ordinal.
enum TCarViewType : int { cvAll, cvNewOnly, cvChangedOnly, cvNewAndPriceUpdates };

/// The settings that a polling job works with.
struct TSearchQueryAll
{
    /// The chosen marketplaces as the data service wants them named.
    QString Platforms;
    TSEMarketplaces Marketplaces;
    TCarViewType CarViewType = cvAll;
    /// The data server: host[:port].
    QString Server;
    /// The dealer's position in degrees; 0 when it is not known.
    double UserLat = 0;
    double UserLon = 0;
    bool ForceHTTPS = false;

    QString Protocol() const { return ForceHTTPS ? "https://" : "http://"; }
};

/// What the reader of id lists passes on to each of its results.
struct TSearchQuery
{
    QStringList AutoText;
    QString FreeText;
    bool DoDirectCall = false;
};

/// An offer that an id list names, still to be downloaded.
struct TMarketplaceResult
{
    QString DownloadURL;
    QString IntID;
    QString FreeText;
    QStringList AutoText;
    bool DoDirectCall = false;
};

using TMarketplaceResults = QList<TMarketplaceResult>;
