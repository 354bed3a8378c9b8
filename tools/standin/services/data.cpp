#include "data.h"

#include "services/account.h"

#include <QJsonArray>

#include <cmath>

namespace {

const bool Registered = TSite::Register<TDataService>();

/// How far back a first poll reaches.
constexpr std::ptrdiff_t FirstPollItems = 100;
/// What would have turned up earlier than this while nobody asked is never invented.
constexpr int BacklogSeconds = 60;
/// How many of a hundred arrivals are price cuts.
constexpr int PriceCutPercent = 8;
constexpr int OlderCars = 300;
constexpr int PriceStep = 10;
/// At how many of a hundred arrivals an earlier listing is sold, if it has been on the market for long enough.
constexpr int SalePercent = 15;
constexpr int ShortestSaleSeconds = 600;
/// The marketplaces from this number on cannot be asked for, and are always sent.
constexpr int FirstUnnamedMarketplace = 14;

bool IsWanted(const QJsonValue& item, const QStringList& platforms, const QString& viewType)
{
    const QString platform = item["platform"].toVariant().toString();
    const bool hasChanged = item["haschanged"].toVariant().toString() != "0";
    // An item that a test has broken on purpose goes to everybody.
    const bool isNamed = platform.toInt() > 0 && platform.toInt() < FirstUnnamedMarketplace;
    return (!isNamed || platforms.contains(platform)) && viewType != (hasChanged ? "new" : "updated");
}

} // namespace

TDataService::TDataService(TSite& site)
    : fAccount(site.Use<TAccountService>()),
      fStock(site.Use<TStock>()),
      fDice(site.Random("arrivals")),
      fSales(site.Random("sales"))
{
    site.Command("/", "GETDATA", [this](const TRequest& request) { return Poll(request); });
    site.Command(site.PathOf("auctionservice") + '/', "GETEASYAUTOSALEDATA", [this](const TRequest& request) {
        return HasToken(request) ? JsonAnswer(QJsonObject{{"items", QJsonArray()}}) : TAnswer{403, "Forbidden"};
    });
    site.Control("deliver", [this](const QJsonObject& order) { return Deliver(order); });
    site.Control("rate", [this](const QJsonObject& order) {
        SetRate(order["perminute"].toDouble());
        return QJsonObject();
    });
}

void TDataService::SetRate(double carsPerMinute)
{
    fCarsPerMinute = carsPerMinute;
    if (carsPerMinute > 0 && fStock.Listings().empty())
        InventOlderListings();
    for (auto& [category, channel] : fChannels)
        channel.NextArrival = QDateTime::currentDateTime();
}

const std::vector<TDataService::TEntry>& TDataService::Announced(TCategory category)
{
    CatchUp(category);
    return fChannels[category].Entries;
}

/// Before anything else, so that a seed gives the same ones in every run and yesterday's price files still fit.
void TDataService::InventOlderListings()
{
    const QDateTime lastWeek = QDateTime::currentDateTime().addDays(-7);
    for (int number = Cars; number <= Bikes; ++number) {
        const auto category = static_cast<TCategory>(number);
        for (int i = 0; i < OlderCars / (category == Cars ? 1 : 10); ++i)
            fChannels[category].Older << fStock.Invent(category, lastWeek).FeedID();
    }
}

TAnswer TDataService::Poll(const TRequest& request)
{
    if (!HasToken(request))
        return {403, "Forbidden"};
    bool isNumber = false;
    const qint64 lastID = request.Query["lid"].toLongLong(&isNumber);
    const std::optional<TCategory> category = ToCategory(request.Query["dt"].toInt());
    if (!isNumber || !category || request.Query["of"] != "json")
        return {400, "Bad request"};

    const std::vector<TEntry>& entries = Announced(*category);
    const auto first = lastID == 0 ? entries.end() - std::min(std::ssize(entries), FirstPollItems)
                                   : std::ranges::upper_bound(entries, lastID, {}, &TEntry::ID);
    const QStringList platforms = request.Query["p"].split('|');
    QJsonArray items;
    for (const TEntry& entry : std::span(first, entries.end())) {
        if (IsWanted(entry.Item, platforms, request.Query["cvt"]))
            items << entry.Item;
    }
    return JsonAnswer(QJsonObject{{"lid", fLastID}, {"items", items}});
}

bool TDataService::HasToken(const TRequest& request) const
{
    return request.Headers["user-agent"].endsWith(" - " + fAccount.DailyToken());
}

void TDataService::Announce(TCategory category, const QJsonValue& item)
{
    fChannels[category].Entries.push_back({++fLastID, item});
}

void TDataService::CatchUp(TCategory category)
{
    if (fCarsPerMinute <= 0)
        return;
    const double meanGapMs = 60'000 / fCarsPerMinute * (category == Cars ? 1 : 10);
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime& next = fChannels[category].NextArrival;
    if (!next.isValid() || next.secsTo(now) > BacklogSeconds)
        next = now.addSecs(-BacklogSeconds);
    while (next <= now) {
        Arrive(category, next);
        Sell(category, next);
        next = next.addMSecs(1 + std::llround(-meanGapMs * std::log(1 - fDice.Fraction())));
    }
}

const TListing* TDataService::PickPriceCut(TChannel& channel)
{
    if (!channel.Older.isEmpty())
        return fStock.Find(channel.Older.takeLast());
    return channel.Entries.empty() ? nullptr : fStock.Find(fDice.OneOf(channel.Entries).Item[u"intid"].toString());
}

void TDataService::Arrive(TCategory category, const QDateTime& time)
{
    const TListing* known = fDice.Chance(PriceCutPercent) ? PickPriceCut(fChannels[category]) : nullptr;
    if (!known || known->IsRemoved) {
        Announce(category, fStock.Invent(category, time).Item);
        return;
    }
    const int price = known->Price() * fDice.Between(90, 98) / 100;
    fStock.ChangePrice(known->FeedID(), price - price % PriceStep);
    QJsonObject item = known->Item;
    item["date"] = time.toString(TListing::DateFormat);
    Announce(category, item);
}

void TDataService::Sell(TCategory category, const QDateTime& time)
{
    const TListing* listing = fStock.Find(fSales.OneOf(fChannels[category].Entries).Item[u"intid"].toString());
    if (listing && listing->Date().secsTo(time) >= ShortestSaleSeconds && fSales.Chance(SalePercent))
        fStock.Remove(listing->FeedID());
}

QJsonObject TDataService::Deliver(const QJsonObject& order)
{
    const std::optional<TCategory> category = ToCategory(order["dt"].toInt(Cars));
    if (!category)
        return {{"error", "unknown category"}};

    QJsonArray wishes = order["items"].toArray();
    for (int i = 0; i < order["count"].toInt(); ++i)
        wishes << QJsonObject();
    QJsonArray items = order["exact"].toArray();
    for (const QJsonValue wish : std::as_const(wishes))
        items << fStock.Invent(*category, QDateTime::currentDateTime(), wish.toObject()).Item;
    for (const QJsonValue item : std::as_const(items))
        Announce(*category, item);
    return {{"items", items}, {"lid", fLastID}};
}
