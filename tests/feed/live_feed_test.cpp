#include "base/lite_db.h"
#include "feed/data_handling.h"
#include "model/offer_fields.h"
#include "net/request_token.h"
#include "sample_items.h"
#include "support/feed/open_search.h"
#include "support/standin/hanging_up_service.h"
#include "support/standin/stand_in.h"
#include "support/testing.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// An empty wish, for tests that do not care what the offer holds.
const QJsonObject Any;

/// The feed against the stand-in, with one open search in each category.
class LiveFeed : public testing::Test, public IFeedSink
{
protected:
    LiveFeed()
    {
        // The key comes before the token, which is made from `sharedKey`. The feed already exists
        // here but has not started, so it sees the renewed token and the filled searches at its
        // first poll.
        UseSharedKey("first");
        RenewToken();
        for (const TSearchEntryType type : VehicleCategories)
            searches[type] = {OpenSearch(type)};
    }

    void NewDataEntry(const TDataEntry& offer, const TNewDataEntryFlags& flags) override
    {
        offers << offer;
        if (flags.DoDirectCall)
            calls << offer.IntID;
        // Called last, so that a hook finds the offer already recorded. It may stop the feed from
        // inside this call, as `StopsFromAnyState` does.
        onOffer();
    }
    void CountNotify(const TParseCounts& counted) override { counts << counted; }
    // After the constructor this is the one place that renews the token. A test that changes the
    // shared key therefore recovers only if the feed asks for new keys.
    void ForceNewKeys() override { RenewToken(); }

    void UseSharedKey(const QString& key)
    {
        standIn.Control("account", {{"sharedkey", sharedKey = key}, {"date", "2026-03-10 09:30:00"}});
    }
    // Uses the same day that the account is given in `UseSharedKey`.
    void RenewToken() { token.Renew({2026, 3, 10}, standIn.ServerData().TokenConstant, sharedKey); }

    /// Lets the jobs poll, with no pause, until the condition holds.
    [[nodiscard]] bool PollUntil(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            // Checked before the clock moves, so a condition that already holds costs no time on
            // the clock.
            if (condition())
                return true;
            // Two seconds is as long as the longest wait in the protocol test, 2000 ms for a bike
            // after broken JSON, so one step makes a waiting job due.
            if (!countsTimeOnTheWay || EveryJobWaits())
                clock.Advance(2s);
            return false;
        });
    }

    /// Whether every job waits for its next poll, with none on its way.
    bool EveryJobWaits() const { return feed.Reach().PollsOnTheirWay() == 0; }

    /// Lets time pass on the clock, two seconds at a time, each once every job waits for its next poll, so that the
    /// jobs poll meanwhile as they would and no poll is on its way for longer than it took. Answers how many polls
    /// came meanwhile.
    [[nodiscard]] size_t PassWhilePolling(std::chrono::seconds length, const std::function<size_t()>& polls)
    {
        const size_t before = polls();
        for (auto passed = 0s; passed < length; passed += 2s) {
            // If a poll never ends, the loop gives up instead of moving the clock on, and the
            // check after it reports the failure.
            if (!WaitUntil([&] { return EveryJobWaits(); }))
                break;
            clock.Advance(2s);
        }
        // The last step has set off polls as well. They must end before they are counted.
        EXPECT_TRUE(WaitUntil([&] { return EveryJobWaits(); }));
        return polls() - before;
    }

    /// Puts a car on the feed and expects it as the one next offer. Afterwards the car job is between two polls.
    void ExpectNextCar(const QJsonObject& wish = {})
    {
        // Taken before the delivery, so that the exact count below also catches an older offer
        // that is handed over again.
        const qsizetype before = offers.size();
        const QJsonValue sent = standIn.Deliver(sePKW, {wish}).first();
        // A failed `ASSERT` leaves this helper and not the test that called it, which then goes
        // on.
        ASSERT_TRUE(PollUntil([&] { return offers.size() > before; }));
        EXPECT_EQ(offers.size(), before + 1);
        EXPECT_EQ(offers.last().IntID, sent["intid"].toString());
    }

    // The order of the members matters: `feed` is built from the ones above it and calls back into
    // them, so it stands last, is constructed last and is destroyed first.
    TStandIn standIn;
    TFakeClock clock;
    TRequestToken token;
    QString sharedKey;
    TPropertiesHandling settings{standIn.Folders()};
    TPerCategory<TSearchEntries> searches;
    TDataEntries offers;
    QStringList calls;
    QList<TParseCounts> counts;
    // Does nothing by default, so the sink can call it without a check.
    std::function<void()> onOffer = [] {};
    /// Whether `PollUntil` moves the clock only while every job waits, as a test of the connection state needs: the
    /// time that a poll is on its way counts there, and a loaded machine would otherwise stretch it on the clock.
    bool countsTimeOnTheWay = false;
    TDataHandlingAll feed{settings,
                          standIn.ServerData(),
                          standIn.Folders(),
                          *TGeoHandling::Open(standIn.Folders().Program),
                          token,
                          clock,
                          [this](TSearchEntryType type) { return searches[type]; },
                          *this};
};

} // namespace

TEST_F(LiveFeed, EveryCategoryDeliversAllItsFields)
{
    // Keys of other categories are ignored, so every wish can set them all.
    QJsonObject equipped{{"usagestate", "3"}};
    for (const TSearchEntryType type : VehicleCategories) {
        for (const TOfferField& field : CategoryFields(type)) {
            // Every yes-or-no field of every category is set through its lower-case name, which is
            // the key in the item.
            if (std::holds_alternative<bool TDataEntry::*>(field.Member))
                equipped[QString(field.Name).toLower()] = "1";
        }
    }
    for (const TSearchEntryType type : VehicleCategories)
        standIn.Deliver(type, {equipped, Any, QJsonObject{{"city", QJsonValue::Null}}});
    feed.Start(smAll);
    // One count for each of the eight categories.
    ASSERT_TRUE(PollUntil([&] { return counts.size() == 8; }));

    QStringList unfilled;
    for (const TSearchEntryType type : VehicleCategories) {
        // Three items were sent to each category and two hold up, the one whose city is null being
        // left out.
        EXPECT_TRUE(counts.contains(TParseCounts{3, 2, type})) << int{type};
        const auto offer = std::ranges::find(offers, type, &TDataEntry::Type);
        ASSERT_NE(offer, offers.end());
        for (const TOfferField& field : CategoryFields(type)) {
            // Compares with a default-constructed entry, so one lambda serves members of every
            // type. A field counts as unfilled when the item left it at its default.
            const auto isUnset = [&](auto member) { return (*offer).*member == TDataEntry().*member; };
            if (std::visit(isUnset, field.Member) && QString(field.Name) != "climatetype")
                unfilled << QString::number(type) + field.Name;
        }
    }
    // Each word is the number of a category followed by a field name, so 1cargo is the field cargo
    // in category 1. The list is exact: a field that stops being filled fails the test, and so
    // does one that starts.
    EXPECT_EQ(unfilled.join(' '), "0IsAP 1cargo 1IsAP 2IsAP 3IsAP 4IsAP 5HasESP");
}

TEST_F(LiveFeed, RecoversFromEveryFailureWithoutLosingOrRepeatingAnOffer)
{
    feed.Start(smPKW);
    ExpectNextCar();
    // The last entry changes the key on the service alone. The token still comes from the old key,
    // so the feed has to call `ForceNewKeys` before the next car can arrive.
    const std::function<void()> failures[] = {
        [&] { standIn.Answer("GETDATA", 500, "oops", 2); },
        [&] { standIn.Answer("GETDATA", 403, "<style>p {}</style>", 2); },
        [&] { standIn.CutOff("GETDATA", 3); },
        [&] { standIn.SendGarbage("GETDATA", 2); },
        [&] { UseSharedKey("second"); },
    };
    for (const auto& fail : failures) {
        fail();
        // Run after each failure, this shows both halves of the name: the new car arrives, and
        // nothing else comes with it.
        ExpectNextCar();
    }

    standIn.Stall("GETDATA", 1);
    // Status 0 marks a request that has arrived and has no answer yet. Without this wait, `Resume`
    // could come before any poll was held.
    ASSERT_TRUE(PollUntil([&] { return standIn.Received("GETDATA").back().Status == 0; }));
    standIn.Resume();
    ExpectNextCar();
}

TEST_F(LiveFeed, PassesOverAnUnusableLastIdWithoutRepeatingAnOffer)
{
    feed.Start(smPKW);
    ExpectNextCar();
    // Text that is no number, a number too large, a negative one, and 2 to the power of 64, which
    // no 64-bit integer holds.
    for (const QByteArray lastID : {R"("x")", "1e30", "-5", R"("18446744073709551616")"}) {
        SCOPED_TRACE(lastID.constData());
        // This answer carries no items, so the car delivered next has to come through a later poll
        // that still asks from the last good id.
        standIn.Answer("GETDATA", 200, R"({"items":[],"lid":)" + lastID + "}", 1);
        ExpectNextCar();
    }
}

TEST_F(LiveFeed, AfterAnUnusableLastIdListsNoOfferAgainThatTheServiceSendsOnceMore)
{
    feed.Start(smPKW);
    ExpectNextCar();
    const QList<QByteArray> lastIDs = UnusableLastIDs();
    for (const QByteArray& lastID : lastIDs) {
        SCOPED_TRACE(lastID.left(24).constData());
        // Two new items, which the service also holds after the last good id and sends again to the next poll.
        const QJsonArray items = standIn.Deliver(sePKW, {Any, Any});
        const qsizetype before = offers.size();
        standIn.Answer(
            "GETDATA", 200,
            R"({"items":)" + QJsonDocument(items).toJson(QJsonDocument::Compact) + R"(,"lid":)" + lastID + "}", 1);
        // Accepts more than two, since a repeated offer is to show up in the checks below and not
        // as a wait that never ends.
        ASSERT_TRUE(PollUntil([&] { return offers.size() >= before + 2; }));
        // The answer with this car also holds the two items again. The helper allows exactly one
        // new offer, so a repeat fails here.
        ExpectNextCar();
    }
    QStringList ids;
    for (const TDataEntry& offer : offers)
        ids << offer.IntID;
    // One car at the start, then two items and one car for each id.
    EXPECT_EQ(ids.size(), 1 + 3 * std::ssize(lastIDs));
    // `removeDuplicates` answers how many it removed, so 0 means that all ids differ.
    EXPECT_EQ(ids.removeDuplicates(), 0);
}

TEST_F(LiveFeed, AJobThatStartsAnewAfterAnUnusableLastIdHandsNoOfferOverTwice)
{
    feed.Start(smPKW);
    ExpectNextCar();
    int threads = 1;
    const std::pair<const char*, std::function<void()>> restarts[] = {
        // First, as it asks for the latest offers, among which are those before.
        {"a wake from sleep",
         [&] {
             feed.Stop(smAll);
             feed.Start(smPKW);
         }},
        {"a change of settings",
         [&] {
             // Counted up so that each call changes the setting to a new value.
             settings.Set(&TProperties::MaxThreadsOther, ++threads);
             feed.FollowSettings();
         }},
    };
    QStringList sent;
    for (const auto& [name, restart] : restarts) {
        SCOPED_TRACE(name);
        const QJsonArray items = standIn.Deliver(sePKW, {Any, Any});
        const qsizetype before = offers.size();
        standIn.Answer("GETDATA", 200,
                       R"({"items":)" + QJsonDocument(items).toJson(QJsonDocument::Compact) + R"(,"lid":"x"})", 1);
        ASSERT_TRUE(PollUntil([&] { return offers.size() >= before + 2; }));
        for (const QJsonValue item : items)
            sent << item["intid"].toString();
        // Both items are listed by now while the last good id is still the older one, so the job
        // that starts anew will be sent them again.
        restart();
        // The next answer sends them again.
        const QString next = standIn.Deliver(sePKW, {Any}).first()["intid"].toString();
        // Waits for this id and not for a number of offers, which repeats could reach too early.
        // Once it is here, the answer that also held the older items has been handled.
        ASSERT_TRUE(PollUntil([&] { return std::ranges::count(offers, next, &TDataEntry::IntID) > 0; }));
    }
    // Checked after both restarts, so the items of the first must survive the second as well.
    for (const QString& id : sent)
        EXPECT_EQ(std::ranges::count(offers, id, &TDataEntry::IntID), 1) << id.toStdString();
}

TEST_F(LiveFeed, TellsWhenNoPollOfAnyCategoryHasHadAnAnswerForAWhile)
{
    // The limits below are compared in seconds on the clock, so the time must stand still while a
    // poll is on its way.
    countsTimeOnTheWay = true;
    const TServiceReach& reach = feed.Reach();
    int changes = 0;
    QObject::connect(&reach, &TServiceReach::Changed, [&] { ++changes; });
    feed.Start(smAll);
    // An answer first, so that the silence is measured from a working connection.
    ExpectNextCar();

    const THangingUpService silent;
    const auto hungUp = [&] { return static_cast<size_t>(silent.HungUp()); };
    settings.Set(&TProperties::ForcedDataServer, silent.Host());
    feed.FollowSettings();
    // At least three polls have failed after 24 seconds and the service still counts as reached.
    // Eight seconds later it does not, so the limit lies between 24 and 32 seconds of failed
    // polls.
    ASSERT_GE(PassWhilePolling(24s, hungUp), 3);
    EXPECT_TRUE(reach.IsReached()) << "A while is more than a few failed polls";
    ASSERT_GE(PassWhilePolling(8s, hungUp), 1);
    EXPECT_FALSE(reach.IsReached());
    // The start and the first answer signalled nothing, so the service counts as reached from the
    // beginning. The one change is its loss.
    EXPECT_EQ(changes, 1);

    settings.Set(&TProperties::ForcedDataServer, QString());
    feed.FollowSettings();
    ExpectNextCar();
    EXPECT_TRUE(reach.IsReached());
    EXPECT_EQ(changes, 2);
}

TEST_F(LiveFeed, AnAnswerThatCanHoldNoOffersIsNoAnswerForTheConnectionState)
{
    countsTimeOnTheWay = true;
    const TServiceReach& reach = feed.Reach();
    feed.Start(smAll);
    ExpectNextCar();
    // As a proxy in front of a service that is down answers, or the service itself in trouble.
    const std::pair<int, QByteArray> answers[] = {
        {500, "oops"},
        {502, "<html><body><h1>502 Bad Gateway</h1></body></html>"},
        {503, ""},
        {403, "<style>p {}</style>"},
        {404, R"({"error":"not found"})"},
        {200, "no JSON at all"},
        {200, "<html><head><title>Proxy</title></head><body>{ Anmeldung }</body></html>"},
        {200, R"({"error":"down"})"},
    };
    const auto answered = [&] {
        // Counts the polls that got the prepared answer. Those with status 0 are still open.
        return static_cast<size_t>(std::ranges::count_if(
            standIn.Received("GETDATA"), [](const TReceivedRequest& poll) { return poll.Status != 0; }));
    };
    for (const auto& [status, body] : answers) {
        SCOPED_TRACE(status);
        SCOPED_TRACE(body.constData());
        // Given without a number of times, so it holds for every poll until `Resume`.
        standIn.Answer("GETDATA", status, body);
        ASSERT_GE(PassWhilePolling(12s, answered), 3);
        EXPECT_TRUE(reach.IsReached()) << "A while is more than a few failed polls";
        // Together with the 12 seconds before, 36 seconds pass without a usable answer, although
        // every poll was answered.
        ASSERT_GE(PassWhilePolling(24s, answered), 3);
        EXPECT_FALSE(reach.IsReached());

        standIn.Resume();
        // Brings the state back to reached, from which the next case has to start.
        ExpectNextCar();
        EXPECT_TRUE(reach.IsReached());
    }
}

TEST_F(LiveFeed, APollThatHasNotEndedWithinThePatienceCountsAsUnanswered)
{
    const TServiceReach& reach = feed.Reach();
    feed.Start(smAll);
    ExpectNextCar();
    // Takes every poll and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    int taken = 0;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        // The sockets belong to the server as its children, so the connections stay open and
        // silent until `silent` goes out of scope.
        while (silent.nextPendingConnection())
            ++taken;
    });
    settings.Set(&TProperties::ForcedDataServer, "127.0.0.1:" + QString::number(silent.serverPort()));
    feed.FollowSettings();
    // The polls that the pools' threads cannot take yet are on their way all the same.
    ASSERT_TRUE(WaitUntil([&] { return taken > 0; }));
    // The clock is moved by hand here and not through `PollUntil`, as one second decides: just
    // short of the patience the service is still reached, and at exactly the patience it is not.
    clock.Advance(TServiceReach::Patience - 1s);
    // Lets a change that is already due arrive, so that the check below does not pass merely
    // because it ran too early.
    DeliverPendingEvents();
    EXPECT_TRUE(reach.IsReached());
    clock.Advance(1s);
    EXPECT_TRUE(WaitUntil([&] { return !reach.IsReached(); }));

    settings.Set(&TProperties::ForcedDataServer, QString());
    feed.FollowSettings();
    ExpectNextCar();
    EXPECT_TRUE(reach.IsReached());
}

TEST_F(LiveFeed, AnAnswerThatArrivesForLongerThanThePatienceKeepsTheServiceReachedAndIsTakenWhole)
{
    const TServiceReach& reach = feed.Reach();
    feed.Start(smPKW);
    ExpectNextCar();
    // A service behind a slow line, whose answer comes in parts, each when the test sends it.
    const QJsonObject car = CarItem();
    const QByteArray body =
        QJsonDocument(QJsonObject{{"lid", 4711}, {"items", QJsonArray{car}}}).toJson(QJsonDocument::Compact);
    QTcpServer slow;
    ASSERT_TRUE(slow.listen(QHostAddress::LocalHost));
    QTcpSocket* line = nullptr;
    QObject::connect(&slow, &QTcpServer::newConnection, [&] {
        line = slow.nextPendingConnection();
        // The length goes out at once, so the receiver knows that the answer is incomplete until
        // the last part has come.
        line->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
    });
    settings.Set(&TProperties::ForcedDataServer, "127.0.0.1:" + QString::number(slow.serverPort()));
    feed.FollowSettings();
    ASSERT_TRUE(WaitUntil([&] { return line != nullptr; }));

    constexpr int parts = 6;
    // Rounded up so that six parts cover the body: 100 bytes give parts of 17, five of them make
    // 85, and the last takes the remaining 15.
    const qsizetype part = body.size() / parts + 1;
    for (int sent = 0; sent < parts - 1; ++sent) {
        // Five steps of a third add up to more than the patience, while no gap between two parts
        // comes near it.
        clock.Advance(TServiceReach::Patience / 3);
        line->write(body.mid(sent * part, part));
        // The clock stands still meanwhile, so the times become equal once this part has been
        // noticed. Moving on earlier would merge two gaps into one.
        ASSERT_TRUE(WaitUntil([&] { return reach.LastHeard() == clock.Ticks(); }, 10s)) << sent;
    }
    EXPECT_TRUE(reach.IsReached());
    line->write(body.mid((parts - 1) * part));
    // The car before the slow answer and the one inside it.
    ASSERT_TRUE(WaitUntil([&] { return offers.size() == 2; }));
    // This id is odd and above 2 to the power of 53, so a `double` could not hold it exactly. It
    // has to come through without that detour.
    EXPECT_EQ(offers.last().IntID, "90071992547409931");
    EXPECT_TRUE(reach.IsReached());
}

TEST_F(LiveFeed, PollsOverOneConnectionAfterItsPauseAndOnlyWithSearches)
{
    // A category without a search must send no poll, which the check for `dt=8` confirms at the
    // end.
    searches[seBike].clear();
    standIn.Deliver(sePKW, {Any});
    feed.Start(smAll);
    // The car job is already running. A second start must not add a poll, or there would be more
    // than two below.
    feed.Start(smPKW);
    ASSERT_TRUE(WaitUntil([&] { return !offers.isEmpty(); }));
    standIn.Deliver(sePKW, {Any});
    // Exactly the pause of the car job after a good answer. `WaitUntil` is used here because
    // `PollUntil` would move the clock further.
    clock.Advance(300ms);
    ASSERT_TRUE(WaitUntil([&] { return offers.size() == 2; }));

    const std::vector<TReceivedRequest> polls = standIn.Received("dt=1");
    ASSERT_EQ(polls.size(), 2);
    // The first poll has no id to follow and asks with 0.
    EXPECT_EQ(polls[0].Query["lid"], "0");
    EXPECT_EQ(polls[0].Connection, polls[1].Connection);

    ASSERT_TRUE(PollUntil([&] { return standIn.Received("dt=7").size() > 2; }));
    EXPECT_TRUE(standIn.Received("dt=8").empty());
    EXPECT_EQ(standIn.Received("dt=7").front().Connection, standIn.Received("dt=7").back().Connection);
}

TEST_F(LiveFeed, PicksUpChangedSearchesWithTheirPositions)
{
    feed.Start(smPKW);
    ExpectNextCar();
    searches[sePKW][0].ID = 2;
    searches[sePKW][0].PostalCode = "50667";
    searches[sePKW][0].PostalRadius = "25 km";
    // Updates the other categories only, so the car job still matches with the old search and
    // lists a car far outside the new radius.
    feed.UpdateSearchEntries(smOther);
    ExpectNextCar({{"lat", 48.1}, {"lon", 11.6}});

    feed.UpdateSearchEntries(smPKW);
    // Delivered first and expected to be dropped: the helper after it allows just one new offer,
    // the car near the new postal code.
    standIn.Deliver(sePKW, {QJsonObject{{"lat", 48.1}, {"lon", 11.6}}});
    ExpectNextCar({{"lat", 50.9}, {"lon", 7}});
    EXPECT_EQ(offers.last().SEID, 2);
}

TEST_F(LiveFeed, MatchesAnAnswerOnItsWayWithTheSearchesSavedMeanwhile)
{
    // A price limit that shuts the offer out, so it can be listed only if the later search is the
    // one used.
    searches[sePKW][0].CostsTo = "1";
    standIn.Stall("dt=1", 1);
    feed.Start(smPKW);
    ASSERT_TRUE(WaitUntil([&] { return standIn.Received("dt=1").size() == 1; }));
    searches[sePKW] = {OpenSearch(sePKW)};
    feed.UpdateSearchEntries(smPKW);
    // Put on the service while the poll is held, so the answer to that poll carries it.
    const QJsonValue sent = standIn.Deliver(sePKW, {Any}).first();
    standIn.Resume();

    // The clock is not moved after the start, so no second poll falls due that could bring the
    // offer instead.
    ASSERT_TRUE(WaitUntil([&] { return !offers.isEmpty(); }));
    EXPECT_EQ(offers.first().IntID, sent["intid"].toString());
}

TEST_F(LiveFeed, AChangeOfSettingsNeitherRepeatsNorSkipsAnOffer)
{
    // Makes every car offer a direct call too, so that `calls` shows whether one was repeated or
    // lost.
    searches[sePKW][0].DoDirectCall = true;
    feed.Start(smAll);
    TPerCategory<QStringList> sent;
    const auto deliver = [&](TSearchEntryType type) {
        for (const QJsonValue& item : standIn.Deliver(type, {Any, Any}))
            sent[type] << item["intid"].toString();
    };
    const auto listed = [&](TSearchEntryType type) {
        QStringList ids;
        for (const TDataEntry& offer : offers) {
            if (offer.Type == type)
                ids << offer.IntID;
        }
        return ids;
    };
    int threads = 1;
    const auto changeSettings = [&] {
        settings.Set(&TProperties::MaxThreadsOther, ++threads);
        feed.FollowSettings();
    };

    deliver(sePKW);
    deliver(seBike);
    ASSERT_TRUE(PollUntil([&] { return offers.size() == 4; }));
    changeSettings();
    deliver(sePKW);
    // Here and below more offers than expected also end the wait. The lists compared at the end
    // show which one was repeated.
    ASSERT_TRUE(PollUntil([&] { return offers.size() >= 6; }));

    // The request is on its way.
    standIn.Stall("dt=1", 1);
    deliver(sePKW);
    // The last poll of the car job has arrived and is held, so the settings change while it is
    // open.
    ASSERT_TRUE(PollUntil([&] { return standIn.Received("dt=1").back().Status == 0; }));
    changeSettings();
    standIn.Resume();
    ASSERT_TRUE(PollUntil([&] { return offers.size() >= 8; }));

    // The answer has come, and the event loop has not yet handed it over.
    standIn.Stall("dt=1", 1);
    deliver(sePKW);
    deliver(seBike);
    ASSERT_TRUE(PollUntil([&] { return standIn.Received("dt=1").back().Status == 0; }));
    standIn.Resume();
    // Yields instead of waiting through `WaitUntil`, which would run the event loop and hand the
    // answer over before the settings change.
    while (standIn.Received("dt=1").back().Status == 0)
        std::this_thread::yield();
    changeSettings();
    ASSERT_TRUE(PollUntil([&] { return offers.size() >= 12; }));

    // Time for several more polls, in which a late repeat would still turn up.
    clock.Advance(10s);
    DeliverPendingEvents();
    // Compares the order as well as the ids.
    EXPECT_EQ(listed(sePKW), sent[sePKW]);
    EXPECT_EQ(listed(seBike), sent[seBike]);
    EXPECT_EQ(calls, sent[sePKW]);

    // Unlike those, a stop and a start ask for the latest offers.
    feed.Stop(smPKW);
    feed.Start(smPKW);
    ASSERT_TRUE(PollUntil([&] { return offers.size() > 12; }));
    // The id 0 shows that the position was forgotten, while a change of settings keeps it.
    EXPECT_EQ(standIn.Received("dt=1").back().Query["lid"], "0");
}

TEST_F(LiveFeed, LetsThePriceFilesBeReplaced)
{
    // These two values are the key of the row written to the price file below.
    const QJsonObject car{{"platform", 12}, {"listingid", "1234567"}};
    feed.Start(smAll);
    ExpectNextCar(car);
    EXPECT_FALSE(feed.PriceHistoryUnloaded());

    feed.UnloadPriceHistory();
    feed.Stop(smPKW);
    feed.Start(smPKW);
    // The second offer is the same car, sent again to the job that started anew. So offers keep
    // coming while the history is unloaded.
    ASSERT_TRUE(PollUntil([&] { return feed.PriceHistoryUnloaded() && offers.size() == 2; }));
    const QString file = standIn.Folders().GetVURStatDir() + "/1.dat";
    // The file has to be closed by now, since some platforms refuse to remove an open one.
    ASSERT_TRUE(QFile::remove(file));
    // The temporary is destroyed at the end of the statement, before the feed is told to load.
    TLiteDB(file, TLiteDB::TOpenMode::CreateUTF16)
        .Exec("CREATE TABLE stats AS SELECT 12 pid, CAST(1234567 AS INTEGER) vid, 999999 price");

    feed.LoadPriceHistory();
    ExpectNextCar();
    ExpectNextCar(car);
    // This price stands only in the new file, so it proves that the replacement was read.
    EXPECT_EQ(offers.last().OldCosts, "999999");
}

TEST_F(LiveFeed, StopsFromAnyState)
{
    standIn.Deliver(sePKW, {Any, Any});
    standIn.Stall("GETDATA");
    feed.Start(smAll);
    // One held poll for each of the eight categories.
    ASSERT_TRUE(WaitUntil([&] { return standIn.Received("GETDATA").size() == 8; }));
    feed.Stop(smPKW);
    EXPECT_TRUE(feed.IsRunning());
    feed.Stop(smOther);
    EXPECT_FALSE(feed.IsRunning());
    // Releases the polls of the stopped jobs. Their answers must add nothing, which the single
    // offer counted below confirms.
    standIn.Resume();

    // Stops the feed in the middle of an answer, from inside its own call to the sink.
    onOffer = [&] { feed.Stop(smAll); };
    feed.Start(smAll);
    ASSERT_TRUE(WaitUntil([&] { return !feed.IsRunning(); }));
    clock.Advance(10s);
    DeliverPendingEvents();
    // Two cars were waiting. The second is not handed over after the stop, and no count is
    // reported for the broken-off answer.
    EXPECT_EQ(offers.size(), 1);
    EXPECT_TRUE(counts.isEmpty());
    EXPECT_TRUE(feed.PriceHistoryUnloaded());
}

TEST_F(LiveFeed, AsksForTheAuctionsWithTheToken)
{
    // Needs no started job, and the clock is not moved.
    feed.FetchAuctions();
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<TReceivedRequest> asked = standIn.Received("GETEASYAUTOSALEDATA");
        return asked.size() == 1 && asked[0].Status == 200;
    }));
}

TEST_F(LiveFeed, OffersTurnUpByThemselvesAtARate)
{
    // The test delivers nothing itself, so every offer comes from this rate.
    standIn.Control("rate", {{"perminute", 40}});
    feed.Start(smAll);
    EXPECT_TRUE(PollUntil([&] { return counts.size() >= 8 && offers.size() > 20; }));
}

TEST_F(LiveFeed, TriesIPv6OnceForAllJobsAndOnlyWhenItIsSwitchedOn)
{
    // Stands for the host that the probe tries to reach. It accepts connections and the test
    // counts them.
    QTcpServer probed;
    if (!probed.listen(QHostAddress::LocalHostIPv6))
        GTEST_SKIP() << "This machine has no IPv6 loopback.";
    TServerData servers = standIn.ServerData();
    servers.IPv6Probe = QString("[::1]:%1").arg(probed.serverPort());
    // A feed of its own, because the probe address is part of the server data given at
    // construction. It reports to the same sink.
    TDataHandlingAll probing(
        settings, servers, standIn.Folders(), *TGeoHandling::Open(standIn.Folders().Program), token, clock,
        [this](TSearchEntryType type) { return searches[type]; }, *this);

    for (const bool isOn : {false, true}) {
        settings.Set(&TProperties::EnableIPv6, isOn);
        offers.clear();
        probing.Start(smAll);
        standIn.Deliver(sePKW, {Any});
        ASSERT_TRUE(PollUntil([&] { return !offers.isEmpty(); }));
        probing.Stop(smAll);
        // `nextPendingConnection` answers null when nobody has connected, which is the expected
        // result while the switch is off.
        EXPECT_EQ(probed.nextPendingConnection() != nullptr, isOn);
        // With the first connection taken, none may be left: eight jobs ran, and they share one
        // probe.
        EXPECT_FALSE(probed.hasPendingConnections());
    }
}
