#include "services/data.h"

#include <QJsonArray>

namespace {

/// How many of the latest cars an answer rates.
constexpr std::ptrdiff_t RatedCars = 200;
/// A bargain costs no more than this share of its value.
constexpr double BargainShare = 0.92;

/// The valuation service and the TOP offers. Both speak of the cars that the feed has brought.
class TValuationService
{
public:
    explicit TValuationService(TSite& site) : fFeed(site.Use<TDataService>()), fStock(site.Use<TStock>())
    {
        site.Get(site.PathOf("valuationservice") + R"(/fahrzeugbewertung/live_calc/json\.php)",
                 [this](const TRequest&) { return Rate(); });
        site.Get(site.PathOf("topoffersservice") + "/data/",
                 [this](const TRequest& request) { return TopOffers(request); });
    }

private:
    const TListing* ListingOf(const TDataService::TEntry& entry) const
    {
        return fStock.Find(entry.Item[u"intid"].toString());
    }

    TAnswer Rate()
    {
        const auto& cars = fFeed.Announced(Cars);
        QJsonArray ratings;
        for (const TDataService::TEntry& entry : std::span(cars).last(std::min(std::ssize(cars), RatedCars))) {
            if (const TListing* car = ListingOf(entry))
                ratings << QJsonObject{{"did", car->Text("id")}, {"avg_price", QString::number(car->MarketValue)}};
        }
        return JsonAnswer(ratings);
    }

    TAnswer TopOffers(const TRequest& request)
    {
        bool isNumber = false;
        const qint64 since = request.Query["ts"].toLongLong(&isNumber);
        if (!isNumber || !request.IsSecure || !request.Headers["user-agent"].startsWith("VUR Rido "))
            return {400, "Bad request"};

        PickBargains();
        QJsonArray items;
        for (auto bargain = fBargains.upper_bound(since); bargain != fBargains.end(); ++bargain)
            items << bargain->second;
        return JsonAnswer(QJsonObject{{"ts", fLastStamp}, {"items", items}});
    }

    void PickBargains()
    {
        for (const auto& cars = fFeed.Announced(Cars); fLookedAt < cars.size(); ++fLookedAt) {
            const TListing* car = ListingOf(cars[fLookedAt]);
            if (!car || car->Price() > car->MarketValue * BargainShare)
                continue;
            QJsonObject item = cars[fLookedAt].Item.toObject();
            item["avgp"] = QString::number(car->MarketValue);
            // No two share a second, so that a client which names the last one it knows misses none.
            fLastStamp = std::max(fLastStamp + 1, QDateTime::currentSecsSinceEpoch());
            fBargains[fLastStamp] = item;
        }
    }

    TDataService& fFeed;
    const TStock& fStock;
    size_t fLookedAt = 0;
    qint64 fLastStamp = 0;
    /// By their time stamps.
    std::map<qint64, QJsonObject> fBargains;
};

const bool Registered = TSite::Register<TValuationService>();

} // namespace
