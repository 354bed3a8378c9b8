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

private:
    struct TEntry
    {
        qint64 ID;
        QJsonValue Item;
    };
    struct TChannel
    {
        std::vector<TEntry> Entries;
        QDateTime NextArrival;
    };

    TAnswer Poll(const TRequest& request);
    bool HasToken(const TRequest& request) const;
    void Announce(TCategory category, const QJsonValue& item);
    void CatchUp(TCategory category);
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
