#include "stock.h"

#include "stock/picture.h"
#include "stock/vehicles.h"

#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <vector>

namespace {

/// How many listings of earlier runs the sample keeps, the newest.
constexpr std::size_t KeptListings = 20'000;

// The initialiser is what matters: it makes the call during static initialisation.
const bool Registered = TSite::Register<TStock>();

struct TMarketplaceSite
{
    /// Its key in server.ini.
    const char* Key;
    /// The path of a listing's page; %1 is the listing id.
    const char* Page = "/inserat/%1";
};

// Sorted by marketplace number. PageAddress falls back on the first entry, so a number below 1
// would change that fallback.
const std::map<int, TMarketplaceSite> MarketplaceSites = {
    {1, {"mobile", "/fahrzeuge/details.html?id=%1"}},
    {2, {"autoscout24", "/classified/%1"}},
    {3, {"autobild"}},
    {4, {"webmobil24"}},
    {5, {"quoka"}},
    {6, {"ebay"}},
    {10, {"fahrzeugverwaltung"}},
    {11, {"auto"}},
    {12, {"kleinanzeigen", "/s-anzeige/%1-216"}},
    {13, {"markt"}},
    {14, {"kalaydo"}},
    {15, {"truckscout24"}},
    {16, {"willhaben"}},
    {17, {"gebrauchtwagen"}},
};

// Null in `given` deletes a key, any other value replaces it, and keys that `given` lacks stay as
// they are.
void Overwrite(QJsonObject& item, const QJsonObject& given)
{
    for (const QString& key : given.keys()) {
        if (given[key].isNull())
            item.remove(key);
        else
            item[key] = given[key];
    }
}

// Serves both the answer to a control order and the kept file, so a key renamed here has to be
// renamed in FromLine too.
QJsonObject Describe(const TListing& listing)
{
    return {{"item", listing.Item},
            {"listingid", listing.ListingID},
            {"model", listing.Model},
            {"seller", listing.SellerName},
            {"street", listing.Street},
            {"marketvalue", listing.MarketValue},
            {"previousprice", listing.PreviousPrice},
            {"removed", listing.IsRemoved}};
}

/// One line of the file that keeps the listings: all that the stand-in knows of one.
QByteArray ToLine(const TListing& listing)
{
    QJsonObject kept = Describe(listing);
    // Category and shape are kept as numbers. Reordering their enumerators would give the listings
    // in existing files another meaning.
    kept["category"] = listing.Category;
    kept["shape"] = static_cast<int>(listing.Shape);
    return QJsonDocument(kept).toJson(QJsonDocument::Compact) + '\n';
}

// A line that is no JSON, such as one cut short, parses to an empty object; its category then
// reads as 0 and the line is refused. Other missing keys become empty text, 0 or false.
std::optional<TListing> FromLine(const QByteArray& line)
{
    const QJsonObject kept = QJsonDocument::fromJson(line).object();
    const std::optional<TCategory> category = ToCategory(kept["category"].toInt());
    if (!category || !kept["item"].isObject())
        return std::nullopt;
    return TListing{.Category = *category,
                    .Item = kept["item"].toObject(),
                    .ListingID = kept["listingid"].toString(),
                    .Model = kept["model"].toString(),
                    .SellerName = kept["seller"].toString(),
                    .Street = kept["street"].toString(),
                    .Shape = static_cast<TShape>(kept["shape"].toInt()),
                    .MarketValue = kept["marketvalue"].toInt(),
                    .PreviousPrice = kept["previousprice"].toInt(),
                    .IsRemoved = kept["removed"].toBool()};
}

} // namespace

std::optional<TCategory> ToCategory(int number)
{
    return number >= Cars && number <= Bikes ? std::optional(static_cast<TCategory>(number)) : std::nullopt;
}

// The ids start with seven digits and grow by 1 to 9, so even from 4,000,000 more than 600,000
// listings fit before an eighth digit. fDice has to be declared before fLastListingID, which draws
// from it.
TStock::TStock(TSite& site)
    : fSite(site), fDice(site.Random("stock")), fLastListingID(fDice.Between(1'000'000, 4'000'000))
{
    // The name before the extension is the feed id, and the extension matches in any case. The
    // handlers hold `this`, so the stock must outlive their use and not move.
    site.Get(R"(/(?:pictures|images)/(.+)\.(?i:jpg))",
             [this](const TRequest& request) { return ServePicture(request); });
    site.Control("listing", [this](const QJsonObject& order) { return Control(order); });
}

const TListing& TStock::Invent(TCategory category, const QDateTime& date, const QJsonObject& given)
{
    // The maps below point into this container, so it must not relocate its elements as it grows.
    TListing& listing = fListings.emplace_back(InventVehicle(category, date.date(), fDice));
    QJsonObject& item = listing.Item;
    fLastListingID += fDice.Between(1, 9);
    // A given id counts only as JSON text; a number is ignored here and the invented id stays.
    listing.ListingID = given["listingid"].toString(QString::number(fLastListingID));
    listing.MarketValue = given["marketvalue"].toInt(listing.MarketValue);
    item["intid"] = fRun + QString::number(fLastListingID);
    item["date"] = date.toString(TListing::DateFormat);
    if (category == Cars)
        item["id"] = fLastListingID;

    // Once for the seller and the addresses to follow from it, and once more to have the last word.
    Overwrite(item, given);
    // Needs the marketplace and "offeror" that may just have come from `given`, and overwrites the
    // place and telephone keys, which is why a second Overwrite follows.
    fSellers.Invent(listing, fDice);
    item["url"] = PageAddress(listing);
    item["picurl"] = "http://" + fSite.Setting("server") + "/pictures/" + listing.FeedID() + ".jpg";
    Overwrite(item, given);
    // Overwrite has copied these two into the item, but they belong to the listing's own fields
    // and not to the feed.
    item.remove("listingid");
    item.remove("marketvalue");

    // Only now are feed id and marketplace final, as `given` may set either. If an id occurs
    // again, the map leads to the newer listing.
    fByFeedID[listing.FeedID()] = &listing;
    fByListingID[{listing.Marketplace(), listing.ListingID}] = &listing;
    Kept(listing);
    return listing;
}

// Null if there is no such listing. A removed one is still found.
const TListing* TStock::Find(int marketplace, const QString& listingID) const
{
    return fByListingID.value({marketplace, listingID});
}

bool TStock::ChangePrice(const QString& feedID, int price)
{
    TListing* listing = fByFeedID.value(feedID);
    if (!listing)
        return false;
    // Has to come before the new price is set. Only the last step is remembered: after 10000, 9500
    // and 9000 the previous price is 9500.
    listing->PreviousPrice = listing->Price();
    listing->Item["price"] = QString::number(price);
    listing->Item["haschanged"] = "1";
    Kept(*listing);
    return true;
}

bool TStock::Remove(const QString& feedID)
{
    TListing* listing = fByFeedID.value(feedID);
    if (!listing)
        return false;
    // The listing is only marked and stays in both maps, so that it can still be looked up.
    listing->IsRemoved = true;
    Kept(*listing);
    return true;
}

void TStock::KeepIn(const QDir& folder)
{
    fKept.setFileName(folder.filePath("standin-listings.jsonl"));
    const auto fail = [](const QFileDevice& file) {
        throw std::runtime_error(QString("%1: %2").arg(file.fileName(), file.errorString()).toStdString());
    };
    if (fKept.exists()) {
        if (!fKept.open(QIODevice::ReadOnly))
            fail(fKept);
        // A listing that changed later stands in the file again; the last line of it holds, in the place of the first.
        std::vector<TListing> earlier;
        // Feed id to index in `earlier`. Lines for A, B and A again give two entries, with the
        // later A in the first. Indexes stay valid while the vector grows, unlike pointers.
        QHash<QString, std::size_t> places;
        while (!fKept.atEnd()) {
            std::optional<TListing> listing = FromLine(fKept.readLine());
            if (!listing)
                continue;
            // New listings must not take over the addresses of earlier ones, kept or not.
            fLastListingID = std::max(fLastListingID, listing->ListingID.toInt());
            const auto place = places.constFind(listing->FeedID());
            if (place == places.cend()) {
                places.insert(listing->FeedID(), earlier.size());
                earlier.push_back(*std::move(listing));
            } else {
                earlier[*place] = *std::move(listing);
            }
        }
        fKept.close();

        // Only the newest are kept, so that a sample run of many days neither fills the disk nor slows the start.
        const auto kept = earlier.end() - static_cast<std::ptrdiff_t>(std::min(earlier.size(), KeptListings));
        // Writes to a temporary file that takes the place of the old one on commit, so a failure
        // before that leaves the old file whole. With 25,000 listings read, writing starts at the
        // 5,001st.
        QSaveFile rewritten(fKept.fileName());
        if (!rewritten.open(QIODevice::WriteOnly))
            fail(rewritten);
        for (auto listing = kept; listing != earlier.end(); ++listing) {
            // Must precede the move in the next step, which empties the listing.
            rewritten.write(ToLine(*listing));
            TListing& known = fEarlier.emplace_back(std::move(*listing));
            fByFeedID[known.FeedID()] = &known;
            fByListingID[{known.Marketplace(), known.ListingID}] = &known;
        }
        // Also fails if one of the writes above did, so they need no check of their own.
        if (!rewritten.commit())
            fail(rewritten);
    }
    // Creates the file on a first run and otherwise adds to the shortened one. From here on Kept
    // writes.
    if (!fKept.open(QIODevice::WriteOnly | QIODevice::Append))
        fail(fKept);
}

void TStock::Kept(const TListing& listing)
{
    // Without a call to KeepIn the listings live in memory only.
    if (fKept.isOpen()) {
        fKept.write(ToLine(listing));
        // Hands the line to the system at once, so that it survives if the process is killed.
        fKept.flush();
    }
}

QString TStock::PageAddress(const TListing& listing) const
{
    // Marketplace 2 and id 1234567 give the address from the settings plus "/classified/1234567";
    // an unlisted number such as 7 is treated like marketplace 1.
    const auto known = MarketplaceSites.find(listing.Marketplace());
    const TMarketplaceSite& site = (known == MarketplaceSites.end() ? MarketplaceSites.begin() : known)->second;
    return fSite.Setting(site.Key) + QString(site.Page).arg(listing.ListingID);
}

TAnswer TStock::ServePicture(const TRequest& request) const
{
    const TListing* listing = Find(request.Captures.first());
    if (!listing || listing->IsRemoved)
        return {404, "not found"};
    // The picture is drawn anew for each request, which works because the same listing yields the
    // same one.
    return {.Body = DrawPicture(*listing), .ContentType = "image/jpeg"};
}

QJsonObject TStock::Control(const QJsonObject& order)
{
    // "intid" takes precedence; without it both "platform" and "listingid" are needed to identify
    // the listing.
    const TListing* listing = order.contains("intid") ? Find(order["intid"].toString())
                                                      : Find(order["platform"].toInt(), order["listingid"].toString());
    if (!listing)
        return {{"error", "unknown listing"}};
    // The price has to be a JSON number, as toInt reads text as 0. One order may change the price
    // and remove the listing, and one with neither just asks for its state.
    if (order.contains("price"))
        ChangePrice(listing->FeedID(), order["price"].toInt());
    if (order["remove"].toBool())
        Remove(listing->FeedID());
    // `listing` points at the stored listing, so the answer already shows the changes.
    return Describe(*listing);
}
