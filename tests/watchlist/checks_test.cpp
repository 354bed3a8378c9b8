#include "support/standin/stand_in.h"
#include "support/testing.h"
#include "watchlist/hand_over.h"
#include "watchlist/page_check.h"
#include "watchlist/parking_update_api.h"

namespace {

// A fixed time keeps ages, time stamps and the dates in price histories the same on each run.
const QDateTime Now({2026, 3, 10}, {9, 30});

TDataEntry OfferAt(TMarketplace marketplace, const QString& url = {}, const QString& costs = "12500")
{
    return {.Date = Now.addDays(-1), .Marketplace = marketplace, .URL = url, .Costs = costs};
}

// Builds four leading bytes, one length byte and the address. The length is passed separately so
// that a test can state one that does not fit the address.
QByteArray Payload(const QByteArray& address, qsizetype length)
{
    return QByteArray("\xFF\x01\x02\x03") + static_cast<char>(length) + address;
}

} // namespace

TEST(Finding, ChangesOnlyWhatItsSourceCanKnow)
{
    using enum TFindingEffect;
    // The service may declare a deleted offer relisted, even without a price. A page may revive
    // one only by showing a new, real price: "11900" does, while "12500", the price already known,
    // and "0" do not. A price of "0000" or none leaves the old costs standing.
    const struct
    {
        bool WasDeleted;
        TFinding Finding;
        TFindingEffect Effect;
        bool IsDeleted;
        const char* Costs;
    } cases[] = {
        {false, {TFinding::Service, true, "0000"}, News, true, "12500"},
        {true, {TFinding::Service, true, "12500"}, None, true, "12500"},
        {true, {TFinding::Service, false, ""}, Relisted, false, "12500"},
        {false, {TFinding::Service, false, "11900"}, News, false, "11900"},
        {false, {TFinding::Page, true, ""}, News, true, "12500"},
        {true, {TFinding::Page, true, ""}, None, true, "12500"},
        {true, {TFinding::Page, false, "12500"}, None, true, "12500"},
        {true, {TFinding::Page, false, "0"}, None, true, "12500"},
        {true, {TFinding::Page, false, "11900"}, News, false, "11900"},
    };
    for (int index = 0; const auto& test : cases) {
        SCOPED_TRACE(index++);
        TDataEntry offer = OfferAt(mpMobile);
        offer.IsDeleted = test.WasDeleted;
        EXPECT_EQ(ApplyFinding(offer, test.Finding, Now), test.Effect);
        EXPECT_EQ(offer.IsDeleted, test.IsDeleted);
        EXPECT_EQ(offer.Costs, test.Costs);
        // A changed price moves the old one into the history with the day of the change, so going
        // from 12500 to 11900 leaves "12500:10.03.2026".
        EXPECT_EQ(offer.PriceHistory.AsStr(), offer.Costs == "12500" ? "" : "12500:10.03.2026");
        // An answer from the service counts as an update even when it brings nothing new; a page
        // counts only when it brings news.
        EXPECT_EQ(offer.LastUpdate == Now, test.Finding.Source == TFinding::Service || test.Effect == News);
    }
}

TEST(Finding, AMobileOfferWithoutPriceGetsTheFirstOfItsHistoryOnce)
{
    TDataEntry offer = OfferAt(mpMobile, {}, "0000");
    EXPECT_FALSE(PriceFromHistory(offer));
    // The first entry wins and loses its cents: 11990.25 becomes "11990", and 9000 is ignored. The
    // history keeps its two entries, as the former "0000" is no price worth recording. With a
    // price set, a second call finds nothing to do.
    offer.PriceHistory.Items = {{11990.25, Now}, {9000, Now}};
    EXPECT_EQ(ApplyFinding(offer, PriceFromHistory(offer).value(), Now), TFindingEffect::News);
    EXPECT_EQ(offer.Costs, "11990");
    EXPECT_EQ(offer.PriceHistory.Items.size(), 2);
    EXPECT_FALSE(PriceFromHistory(offer));
}

TEST(PageCheck, SparesTheBigMarketplaces)
{
    // Both numbers are minutes before Now. Without a second one the offer has an invalid
    // LastUpdate, which stands for never updated.
    const auto pause = [](TMarketplace marketplace, int age, std::optional<int> sinceUpdate) {
        TDataEntry offer = OfferAt(marketplace);
        offer.Date = Now.addSecs(-60 * age);
        offer.LastUpdate = sinceUpdate ? Now.addSecs(-60 * *sinceUpdate) : QDateTime();
        return PauseBeforeCheck(offer, Now);
    };
    EXPECT_FALSE(pause(mpMobile, 4, {}));
    // No value means that the page is not asked at all, otherwise the value is the wait before
    // asking. For mpMobile the limits are 5 minutes of age and 240 since the last update, so 239
    // is refused and 240 allowed.
    EXPECT_FALSE(pause(mpMobile, 500, 239));
    EXPECT_FALSE(pause(mpAutoScout24, 4, {}));
    EXPECT_GE(pause(mpMobile, 5, {}), 750ms);
    EXPECT_GE(pause(mpMobile, 500, 240), 750ms);
    // Here an update just now does not stand in the way; only the age of 5 minutes counts.
    EXPECT_GE(pause(mpAutoScout24, 5, 0), 750ms);
    EXPECT_EQ(pause(mpKleinanzeigen, 0, 0), 0ms);
}

TEST(PageCheck, AStopEndsThePauseAndNoAnswerIsNoNews)
{
    TStandIn standIn;
    const TDataEntry offer = OfferAt(mpEbay);
    std::stop_source stopped;
    stopped.request_stop();
    // The stop is requested beforehand. If the pause of 24 hours ignored it, the test would hang;
    // instead an empty finding comes back and no request is sent.
    EXPECT_EQ(CheckPage(offer, standIn.Http("/gone"), 24h, {}, stopped.get_token()), TFinding());
    EXPECT_TRUE(standIn.Received().empty());

    EXPECT_TRUE(CheckPage(offer, standIn.Http("/gone"), 0ms, {}, {}).IsDeleted);
    // The same address that just reported the offer as deleted now gives no answer. That must
    // yield an empty finding, or a lost connection would mark offers as deleted.
    standIn.Stop();
    EXPECT_EQ(CheckPage(offer, standIn.Http("/gone"), 0ms, {}, {}), TFinding());
}

TEST(ParkingService, AsksOnlyAboutListingsThatItCanKnow)
{
    TDataEntry undated = OfferAt(mpMobile, "https://m.example/d?id=7654321");
    undated.Date = {};
    // The ID comes from the address and is joined to the marketplace number, as in "1_1234567".
    // For mpMobile six digits are left out and seven kept; mpQuoka is not asked about;
    // "765432-216" is cut at the hyphen. "VB" holds no number and is sent as price 0. The stamp
    // 1773048600 is 9:30 on 9 March 2026 counted as UTC, one day before Now.
    EXPECT_EQ(CheckRequest({OfferAt(mpMobile, "https://m.example/d?id=123456"),
                            OfferAt(mpMobile, "https://m.example/d?id=1234567"),
                            OfferAt(mpQuoka, "https://q.example/123456789"),
                            OfferAt(mpKleinanzeigen, "https://k.example/s/765432-216", "VB"), undated}),
              R"({"ids":[{"srcid":"1_1234567","price":12500,"ts":1773048600},)"
              R"({"srcid":"12_765432","price":0,"ts":1773048600},)"
              R"({"srcid":"1_7654321","price":12500,"ts":-2209161600}]})")
        << "The zero date for none";
    EXPECT_EQ(CheckRequest({}), R"({"ids":[]})");
}

TEST(ParkingService, ReadsOnlyProperAnswers)
{
    // Unusable entries are skipped one by one without losing the rest: a bare number, an ID
    // without underscore, and marketplace 257, which would turn into 1 if cut to a byte. "2_a_b"
    // is split at its first underscore only, which gives marketplace 2 and listing "a_b".
    const QList<TCheckResult> results = ParseCheckAnswer(
        R"({"results":[7,{"srcid":"1"},{"srcid":"257_1"},{"srcid":"2_a_b","isdeleted":true,"price":9900}]})");
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].Marketplace, mpAutoScout24);
    EXPECT_EQ(results[0].ListingID, "a_b");
    EXPECT_EQ(results[0].Finding, (TFinding{TFinding::Service, true, "9900"}));
    for (const char* answer : {"", "Unauthorized", R"({"results":[{"srcid":"1_2")"})
        EXPECT_TRUE(ParseCheckAnswer(answer).isEmpty()) << answer;
}

TEST(ParkingService, SignsWithTheKeyOfTheSettings)
{
    // The result is the text itself, a colon and its HMAC-SHA256 in hexadecimal digits.
    EXPECT_EQ(TVURParkingUpdateAPI({.ParkingKey = "Jefe"}, {}).GetApiKey("what do ya want for nothing?"),
              "what do ya want for nothing?:5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

    TStandIn standIn;
    TServerData servers = standIn.ServerData();
    // Captures servers by reference and builds a new API object per call, so the key changed below
    // takes effect on the next check.
    const auto check = [&] { return TVURParkingUpdateAPI(servers, {}).ExecuteCheck(CheckRequest({}), "demo", {}); };
    EXPECT_EQ(*check(), R"({"results":[]})");
    servers.ParkingKey = "another";
    // A refused key still arrives as a successful result holding the service's words. Callers
    // notice it only because ParseCheckAnswer finds no results in them; an error is returned once
    // the server is stopped.
    EXPECT_EQ(*check(), "Unauthorized");
    standIn.Stop();
    const TResult<QByteArray> failed = check();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.Error().Message, "API Request fehlgeschlagen: (500): unreachable");
}

TEST(ParkingService, AnUpdateIsSignedAndPackedLikeACheckAndAnsweredByTheService)
{
    EXPECT_EQ(ComputeHMAC("key", "The quick brown fox jumps over the lazy dog"),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");

    TStandIn standIn;
    standIn.Deliver(sePKW, {QJsonObject{{"platform", mpMobile}, {"listingid", "4241431"}, {"price", "21195"}}});
    standIn.Control("listing", {{"platform", mpMobile}, {"listingid", "4241431"}, {"price", 19990}});
    const TVURParkingUpdateAPI api(standIn.ServerData(), {});
    // The second listing was never delivered, so the answer leaves it out and one result remains.
    const QByteArray request = R"({"ids":[{"srcid":"1_4241431","price":21195,"ts":1798137000},)"
                               R"({"srcid":"1_9999999","price":1,"ts":0}]})";

    const TResult<QByteArray> answer = api.ExecuteUpdate(request, "demo", {});
    ASSERT_TRUE(answer);
    const QList<TCheckResult> results = ParseCheckAnswer(*answer);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].ListingID, "4241431");
    EXPECT_EQ(results[0].Finding, (TFinding{TFinding::Service, false, "19990"}));

    const std::vector<TReceivedRequest> received = standIn.Received("/update-vehicles");
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].Body, request);
    EXPECT_EQ(received[0].Headers["content-encoding"], "deflate");
    EXPECT_EQ(received[0].Headers["x-api-key"], api.GetApiKey("demo"));
    EXPECT_TRUE(standIn.Received("/check-vehicles").empty());
    EXPECT_EQ(*api.ExecuteUpdate(request, "nobody", {}), "Unauthorized");
}

TEST(HandOver, TakesOnlyWholeAddressesOfTwoMarketplaces)
{
    // The addresses below use "m.cars.example" while the site is "suchen.cars.example", so the
    // match rests on the shared domain and not on the full host name.
    const TServerData servers = {
        .AutoScoutPrintSite = "http://print.example",
        .MarketplaceSites = {{mpMobile, "http://suchen.cars.example"}, {mpAutoScout24, "https://www.scout.example"}}};
    const auto read = [&](const QByteArray& payload) {
        // A refused payload becomes an empty hand-over, which reads as marketplace 0 and no ID: "0
        // ".
        const THandOver handOver = ParseHandOver(payload, servers).value_or(THandOver());
        return QString(QString::number(handOver.Marketplace) + ' ' + handOver.ListingID);
    };
    const std::pair<QByteArray, const char*> cases[] = {
        {"https://m.cars.example/d?id=123456&x=1", "1 123456"},
        {"https://www.scout.example/d?id=a1B2c3", "2 a1B2c3"},
        {"https://www.scout.example/?from=cars.example&id=12a", "1 12"},
        {QByteArray("cars.example?id=42").rightJustified(255, '/'), "1 42"},
        {"https://m.cars.example/d?id=abc", "0 "},
        {"https://other.example/d?id=123", "0 "},
        {"", "0 "},
    };
    // In the third case "cars.example" in the query decides over the scout host, and the ID stops
    // at its digits, so "12a" gives 12. The fourth is padded to 255 characters, the most a length
    // byte can state, which fails if that byte is read as signed.
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(read(Payload(address, address.size())), expected) << address.toStdString();

    // The address has 20 characters. A length of 18 ends it at "id=12", so the ID is 12, while 21
    // promises more than the payload holds and is refused.
    EXPECT_EQ(read(Payload("cars.example?id=1234", 18)), "1 12");
    EXPECT_EQ(read(Payload("cars.example?id=1234", 21)), "0 ");
    EXPECT_EQ(read("abc"), "0 ");
    // Without configured sites nothing may match; an empty site name must not be found in any
    // address.
    EXPECT_FALSE(ParseHandOver(Payload("id=1234", 7), {}));
}
