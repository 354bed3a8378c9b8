#include "feed/matching/search_matcher.h"
#include "lookup/db_searches_handling.h"
#include "support/feed/open_search.h"
#include "support/standin/stand_in.h"
#include "support/testing.h"

#include <QImage>

#include <future>

TEST(Stock, InventsWhatTheMasksCanSearchFor)
{
    TStandIn standIn;
    const TDBSearchesHandling lists = *TDBSearchesHandling::Open(standIn.Folders().Program);
    for (const TSearchEntryType type : VehicleCategories) {
        const QJsonObject order{{"dt", CategoryNumber(type)}, {"count", type == sePKW ? 300 : 30}};
        for (const QJsonValue item : standIn.Control("deliver", order).value("items").toArray()) {
            SCOPED_TRACE(item["carlabel"].toString());
            // The item carries no separate model, so the listing behind it is asked by intid.
            const QJsonObject listing = standIn.Control("listing", {{"intid", item["intid"]}});
            TSearchEntry search = OpenSearch(type);
            search.CarLabel = item["manufacturer"].toString();
            search.Model = listing["model"].toString();
            EXPECT_TRUE(lists.ReadCarlabels(type).contains(search.CarLabel));
            EXPECT_TRUE(TSearchMatcher(type, {search}, AllMarketplaces()).ValidWithFilter(item.toObject()));

            // The platform arrives as text; toInt on the JSON value itself would give 0.
            const auto marketplace = static_cast<TMarketplace>(item["platform"].toString().toInt());
            // The slash makes the whole site name count, not just its beginning.
            EXPECT_TRUE(item["url"].toString().startsWith(standIn.ServerData().MarketplaceSites[marketplace] + '/'));
            if (QList{mpMobile, mpAutoScout24, mpQuoka, mpKleinanzeigen}.contains(marketplace)) {
                EXPECT_EQ(ExtractVID(marketplace, item["url"].toString()), listing["listingid"].toString());
            }
        }
    }
}

TEST(Stock, ChangesPricesAndServesPicturesUntilAListingIsRemoved)
{
    TStandIn standIn;
    const QJsonObject wish{{"platform", 5}, {"listingid", "7654321"}, {"price", 900}};
    const THTTPRequest picture{.URL = standIn.Deliver(seBike, {wish}).at(0)["picurl"].toString()};
    // Waits for the answer, so a picture is fetched completely before the next order is sent.
    const auto fetch = [&] { return std::async([&] { return TVURHTTP({}).HTTPMethod(picture, {}); }).get(); };
    EXPECT_EQ(QImage::fromData(fetch().Body).size(), QSize(640, 480));

    // One order changes the price and removes the listing; the answer still reports both prices.
    const QJsonObject listing =
        standIn.Control("listing", {{"platform", 5}, {"listingid", "7654321"}, {"price", 800}, {"remove", true}});
    EXPECT_EQ(listing["item"]["price"].toString(), "800");
    EXPECT_EQ(listing["previousprice"].toInt(), 900);
    EXPECT_EQ(fetch().Status, 404);
}
