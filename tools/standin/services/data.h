#pragma once

#include "stock/stock.h"

class TAccountService;

/// The data service: the feed of new and changed listings, and the auctions.
class TDataService
{
public:
    explicit TDataService(TSite& site);

    /// From now on that many cars a minute turn up by themselves, and a tenth as many of each other category.
    void SetRate(double carsPerMinute);

    struct TEntry
    {
        qint64 ID;
        QJsonValue Item;
    };

    /// All that the feed has brought of a category, oldest first.
    const std::vector<TEntry>& Announced(TCategory category);

private:
    struct TChannel
    {
        std::vector<TEntry> Entries;
        QDateTime NextArrival;
        /// The feed ids of listings from before the start, which come back with a lower price.
        QStringList Older;
    };

    TAnswer Poll(const TRequest& request);
    bool HasToken(const TRequest& request) const;
    void Announce(TCategory category, const QJsonValue& item);
    void InventOlderListings();
    void CatchUp(TCategory category);
    const TListing* PickPriceCut(TChannel& channel);
    void Arrive(TCategory category, const QDateTime& time);
    void Sell(TCategory category, const QDateTime& time);
    QJsonObject Deliver(const QJsonObject& order);

    const TAccountService& fAccount;
    TStock& fStock;
    TDice fDice;
    TDice fSales;
    double fCarsPerMinute = 0;
    /// Beyond 32 bits, as it is on a service that has run for years.
    qint64 fLastID = 5'000'000'000;
    std::map<TCategory, TChannel> fChannels;
};
