#include "marketplace/marketplace_rules.h"
#include "marketplace/offer_reloader.h"
#include "support/standin/stand_in.h"
#include "support/testing.h"

namespace {

const QStringList NumberOnPage = {"493023125567"};

class Reloads : public testing::Test
{
protected:
    /// An offer without a number, whose page asks 9900.
    TDataEntry Listed(TMarketplace marketplace, TSearchEntryType type = sePKW)
    {
        const QJsonObject wish = {
            {"platform", marketplace}, {"listingid", "1234567"}, {"price", "9900"}, {"telephone1", ""}};
        const QJsonValue item = StandIn.Deliver(type, {wish}).first();
        TDataEntry offer;
        offer.Type = type;
        offer.Marketplace = marketplace;
        offer.IntID = item["intid"].toString();
        offer.URL = item["url"].toString();
        // Differs from the 9900 on the page, so a test can see whether a reload touched the price.
        offer.Costs = "12000";
        return offer;
    }

    // Returns nothing if the reloader reports failure, and the number check is left to the caller:
    // a reload can succeed and still bring no number.
    std::optional<TDataEntry> WithNumbers(const TDataEntry& offer)
    {
        std::optional<TDataEntry> reloaded;
        bool failed = false;
        Reloader.ReloadNumbers(
            offer, &Context, [&](const TDataEntry& got) { reloaded = got; }, [&] { failed = true; });
        EXPECT_TRUE(WaitUntil([&] { return reloaded || failed; }));
        return reloaded;
    }

    // Stands first because the settings and server data below are built from its folders, and the
    // reloader from those two. Reordering these members would break the construction.
    TStandIn StandIn;
    TPropertiesHandling Settings{StandIn.Folders()};
    TServerDataHandling ServerData{StandIn.Folders()};
    TOfferReloader Reloader{Settings, ServerData};
    QObject Context;
};

TEST_F(Reloads, FindTheNumberAndLeaveACarItsPrice)
{
    for (const TMarketplace marketplace : {mpAutoScout24, mpWebMobil24, mpQuoka}) {
        const TDataEntry car = WithNumbers(Listed(marketplace)).value();
        EXPECT_EQ(car.Telephone, NumberOnPage);
        EXPECT_EQ(car.Costs, "12000");
    }
    // The price rule depends on the vehicle type: a car keeps its 12000, a camper takes the page's
    // 9900.
    EXPECT_EQ(WithNumbers(Listed(mpAutoScout24, seCamper)).value().Costs, "9900");
}

TEST_F(Reloads, TryTwiceAndFailOnlyWhereNoPageTellsNumbers)
{
    EXPECT_FALSE(WithNumbers(Listed(mpMobile)));
    // The failure for mpMobile has to come without a request, not from a page that lacks a number.
    EXPECT_TRUE(StandIn.Received().empty());

    TDataEntry offer = Listed(mpAutoScout24);
    // Only the first request gets the 503, so the number can only come from a second try.
    StandIn.Answer("classified", 503, {}, 1);
    EXPECT_EQ(WithNumbers(offer).value().Telephone, NumberOnPage);
    StandIn.SendGarbage("classified");
    // An unreadable page is no failure: the offer comes back without a number. The same holds once
    // the server is stopped, and a number the offer already had is kept.
    EXPECT_TRUE(WithNumbers(offer).value().Telephone.isEmpty());

    StandIn.Stop();
    EXPECT_TRUE(WithNumbers(offer).value().Telephone.isEmpty());
    offer.Telephone = {"4940123456"};
    EXPECT_EQ(WithNumbers(offer).value().Telephone, offer.Telephone);
}

TEST_F(Reloads, CompleteAnOfferForShowing)
{
    TDataEntry offer = Listed(mpAutoScout24);
    StandIn.Answer("classified", 200, R"(,"price":500,"priceCurrency":"EUR","telephone":"+49 030 1234")");
    // Unlike ReloadNumbers, this path replaces a car's price as well. The callback writes into the
    // offer itself, and the wait below watches for that.
    Reloader.ReloadData(offer, &Context, [&](const TDataEntry& reloaded) { ApplyReloadedData(offer, reloaded); });
    ASSERT_TRUE(WaitUntil([&] { return offer.Costs == u"500"; }));
    // The trunk zero is gone here, although NormalizePhoneNumber would write it as "(0)".
    EXPECT_EQ(offer.Telephone, QStringList{"49301234"});
}

TEST_F(Reloads, ReadTheSeller)
{
    for (const TMarketplace marketplace : {mpMobile, mpAutoScout24, mpKleinanzeigen}) {
        const TDataEntry offer = Listed(marketplace);
        const QJsonObject listing = StandIn.Control("listing", {{"intid", offer.IntID}});
        // For mpKleinanzeigen only the name is expected, so the line break goes with the street.
        const QString street = marketplace == mpKleinanzeigen ? "" : QString("\r\n" + listing["street"].toString());
        std::optional<QString> seller;
        Reloader.ReloadOwnerData(offer, &Context, [&](const QString& text) { seller = text; });
        ASSERT_TRUE(WaitUntil([&] { return seller.has_value(); }));
        EXPECT_EQ(*seller, QString(listing["seller"].toString() + street));
    }
}

TEST_F(Reloads, TellPriceAndRemovalOnEveryMarketplace)
{
    for (const TMarketplaceInfo& marketplace : Marketplaces) {
        SCOPED_TRACE(marketplace.Number);
        const TDataEntry offer = Listed(marketplace.Number);
        const TRecheckRule& rule = RulesOf(marketplace.Number).Recheck;
        // The offer was listed at 9900, so reading 8800 proves that the rule sees the changed
        // page.
        StandIn.Control("listing", {{"intid", offer.IntID}, {"price", 8800}});
        const TOfferPage page = FetchPage(offer.URL, rule.Request, {}, {});
        EXPECT_EQ(page.Status, 200);
        EXPECT_FALSE(rule.IsGone(page));
        // An empty text means the rule gives no price for this marketplace.
        EXPECT_EQ(rule.PriceOn(page),
                  offer.Marketplace == mpAutoScout24 || offer.Marketplace == mpKleinanzeigen ? "8800" : "");

        StandIn.Control("listing", {{"intid", offer.IntID}, {"remove", true}});
        // On these two a removed offer isn't recognised, and the test holds the rule to answering
        // false there.
        const bool canTell = offer.Marketplace != mpAutobild && offer.Marketplace != mpAuto;
        EXPECT_EQ(rule.IsGone(FetchPage(offer.URL, rule.Request, {}, {})), canTell);
    }
}

TEST_F(Reloads, ReadBothPrintViews)
{
    for (const TMarketplace marketplace : {mpMobile, mpAutoScout24}) {
        const QString address = Listed(marketplace).GetPrintURL(StandIn.ServerData().PrintSite(marketplace));
        const QString page = FetchPage(address, PrintViewRequest(), {}, {}).Text;
        TDataEntry car;
        // This parser also needs the address, because it takes the offer's id from it.
        if (marketplace == mpMobile)
            ParseMobileDocumentOld(page, car, address, {});
        else
            ParseAutoscoutDocument(page, car, {});
        EXPECT_EQ(car.Costs, "9900");
        // "D-" and five digits.
        EXPECT_EQ(car.Postalcode.size(), 7);
        EXPECT_EQ(FetchPage(car.PicURL, PrintViewRequest(), {}, {}).Status, 200);
    }
}

} // namespace
