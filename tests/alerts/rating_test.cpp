#include "base/dates.h"
#include "data_module_fixture.h"

namespace {

class Rating : public TDataModuleTest
{
protected:
    Rating()
    {
        Settings.Set(&TProperties::AutoloadPictures, false);
        DM->Switches.SetSoundsStatus(true);
        // In this mode rated offers alone make a sound, so any entry in Played comes from the
        // rating and not from the delivery of the cars.
        Settings.Set(&TProperties::SoundMode, smRated);
    }

    // Counting starts before the run, so that a cycle which ends at once is not missed.
    void Cycle(TCycleService& service)
    {
        const TSignalCount ended(&service, &TCycleService::CycleEnded);
        service.Run();
        ASSERT_TRUE(ended.Reaches(1));
    }

    // The prepared answer serves a single request, so each call rates with its own data.
    void Rate(const QByteArray& answer)
    {
        StandIn.Answer("json.php", 200, answer, 1);
        Cycle(DM->PriceRanking);
    }

    /// A car for 10,000 euros whose feed number is also its feed id.
    void DeliverCar(int number, TSearchEntryType type = sePKW)
    {
        Deliver(
            {{.Type = type, .ID = number, .IntID = QString::number(number), .Date = Clock.Now(), .Costs = "10000"}});
    }

    /// Puts a car on the feed that is worth far more than it costs.
    void DeliverBargain(const QString& intId, QJsonObject wish = {})
    {
        wish["intid"] = intId;
        wish["marketvalue"] = 900'000;
        // The feed's date lies six seconds after the offer's.
        wish["date"] = DateTimeToSql(Clock.Now().addSecs(6));
        StandIn.Deliver(sePKW, {wish});
    }

    TVURDataList& Ranked() { return Window->RankedList(); }
    TVURDataList& TopOffers() { return Window->TopOffersList(); }
};

} // namespace

TEST_F(Rating, ListsEveryRatedCarOnceAndAnnouncesOnlyTheGoodOnes)
{
    for (const int number : {501, 502, 503, 504})
        DeliverCar(number);
    DeliverCar(505, seBike);

    // 501 comes as a number and "502" as text without a usable price; both are listed. The bike
    // 505 is not. The entry "broken" ends the reading, so 503 behind it stays open for a later
    // answer.
    Rate(R"([{"did":"x"},{"did":501,"avg_price":9000},{"did":"502","avg_price":"n/a"},{"did":"505","avg_price":"1"},
             "broken",{"did":"503","avg_price":"12000"}])");
    EXPECT_EQ(IntIDs(Ranked()), (QStringList{"502", "501"}));
    // An average of 9000 for a car that costs 10000 is no bargain, so there is no sound.
    EXPECT_EQ(Platform.Sounds().Played, QStringList());

    Rate("<html>");
    // The car leaves the live list before its rating comes, and must still be listed and
    // announced. The unreadable answer before it changes nothing.
    Cars().DeleteNode(Cars().FindNodeByIntID("503"));
    Rate(R"([{"did":"501","avg_price":"20000"},{"did":"503","avg_price":"12000"}])");
    EXPECT_EQ(IntIDs(Ranked()), (QStringList{"503", "502", "501"}));
    // The first rating stays: the later 20000 for 501 is ignored.
    EXPECT_EQ(Cars().FindNodeByIntID("501")->CarsData.RankedCosts, "9000");
    EXPECT_EQ(Cars().FindNodeByIntID("504")->CarsData.RankedCosts, "");
    EXPECT_TRUE(Platform.Sounds().Played.value(0).contains("AlertRated"));

    const TDataEntry& copy = Ranked().Rows().front()->CarsData;
    EXPECT_EQ(copy.ProfitResult(), prVeryGood);
    EXPECT_TRUE(copy.IsRankedArea);
    // The entry is a copy without a database ID, so it cannot be taken for the stored row.
    EXPECT_EQ(copy.ID, 0);
}

TEST_F(Rating, GivesUpOnACarAfterThreeMinutes)
{
    DeliverCar(1);
    Clock.Advance(1s);
    DeliverCar(2);
    // Car 1 is now 180 seconds old and car 2 is 179. The empty answer makes the service give up on
    // the first but not the second.
    Clock.Advance(179s);
    Rate("[]");
    Rate(R"([{"did":"1","avg_price":"9000"},{"did":"2","avg_price":"9000"}])");
    EXPECT_EQ(IntIDs(Ranked()), QStringList{"2"});
    // The late rating still reaches the live row, although the car is no longer listed as rated.
    EXPECT_EQ(Cars().FindNodeByIntID("1")->CarsData.RankedCosts, "9000");
}

TEST_F(Rating, HoldsNoCarForEverWhileNoCycleRuns)
{
    DeliverCar(1);
    // No cycle runs in these three minutes, so the age limit has to hold without one having
    // cleaned up.
    Clock.Advance(3min);
    DeliverCar(2);
    Rate(R"([{"did":"1","avg_price":"9000"},{"did":"2","avg_price":"9000"}])");
    EXPECT_EQ(IntIDs(Ranked()), QStringList{"2"});
}

TEST_F(Rating, DropsTheOldestRatedCarsWhenTheListIsFull)
{
    TDataEntries earlier(2000, {.IntID = "earlier", .Date = Clock.Now().addSecs(-60)});
    // One second older than the rest and in the middle of the list. It must be the one to go, so
    // the date decides and not the position.
    earlier[100] = {.IntID = "oldest", .Date = Clock.Now().addSecs(-61)};
    Ranked().AddDataEntries(earlier);
    DeliverCar(1);
    Rate(R"([{"did":"1","avg_price":"9000"}])");
    EXPECT_EQ(Ranked().Count(), 2000);
    EXPECT_TRUE(Ranked().FindNodeByIntID("1"));
    EXPECT_FALSE(Ranked().FindNodeByIntID("oldest"));
}

TEST_F(Rating, RunsFromTheFirstAccountAnswerOnAndOneCycleAtATime)
{
    TVURPriceRanking& rating = DM->PriceRanking;
    const TSignalCount ended(&rating, &TCycleService::CycleEnded);
    const auto requests = [this] { return StandIn.Received("json.php").size(); };
    Settings.Set(&TProperties::ShowPriceRankingInfo, false);
    EXPECT_FALSE(rating.Enabled());
    Account.GetUserData();
    // The setting is off, yet the answer of the account service turns the rating on.
    ASSERT_TRUE(WaitUntil([&] { return rating.Enabled(); }));
    EXPECT_FALSE(DM->TOPOffers.Enabled());

    StandIn.Stall("json.php");
    Clock.Advance(10s);
    ASSERT_TRUE(WaitUntil([&] { return requests() == 1; }));
    EXPECT_TRUE(rating.Enabled());
    // Switching off and on during an open request must not start a second one, not even after a
    // minute.
    rating.SetEnabled(false);
    rating.SetEnabled(true);
    Clock.Advance(1min);
    StandIn.Resume();
    ASSERT_TRUE(ended.Reaches(1));

    StandIn.Stall("json.php");
    Clock.Advance(10s);
    ASSERT_TRUE(WaitUntil([&] { return requests() == 2; }));
    // A cycle still waiting at shutdown must not report its end, so the count stays at one.
    Shutdown(TListSaving::None);
    EXPECT_EQ(ended.Count, 1);
}

TEST(TOPOfferFilter, KeepsEachBoundInsideItsRange)
{
    // Price, number of the range and the expected result. Range 1 takes 1500 but neither 0 nor
    // 1501, and 30000 fits range 9 while range 10 starts above it. A price without a number is
    // refused even in range 0.
    const std::tuple<const char*, int, bool> cases[] = {
        {"0", 0, true},     {"0", 1, false},      {"1500", 1, true},   {"1501", 1, false}, {"100", 9, true},
        {"30000", 9, true}, {"30000", 10, false}, {"30001", 10, true}, {"VB", 0, false},
    };
    for (const auto& [price, range, passes] : cases)
        EXPECT_EQ(IsWantedTOPOffer({.Costs = price}, {.TOPOffersPriceRange = range}), passes) << price << ' ' << range;
}

TEST_F(Rating, TopOffersFollowTheSettingsAndTheServicesTimeStamp)
{
    EXPECT_TRUE(Settings.SetProperties([](TProperties& settings) {
        settings.UserLat = 50.9384;
        settings.UserLon = 6.9599;
        settings.TOPOffersType = ofPrivate;
    }));
    Restart();
    // All sellers share the longitude of the user, so the latitude alone makes the distance. One
    // degree is about 111 km: 51.5 lies some 62 km away and 52.5 some 174 km.
    const auto seller = [](double lat, int offeror) {
        return QJsonObject{{"lat", lat}, {"lon", 6.9599}, {"offeror", offeror}};
    };
    DeliverBargain("next door", seller(50.9384, 1));
    DeliverBargain("far", seller(52.5, 1));
    DeliverBargain("dealer", seller(50.9384, 2));
    // Differs from the first offer in upper case alone and counts as the same car.
    DeliverBargain("NEXT DOOR", seller(50.9384, 1));
    // An entry with an unusable city is skipped, and the one after it is still read.
    DeliverBargain("broken", {{"city", QJsonValue::Null}});
    DeliverBargain("near", seller(51.5, 1));
    Cycle(DM->TOPOffers);
    EXPECT_EQ(IntIDs(TopOffers()), (QStringList{"near", "next door"}));
    EXPECT_EQ(TopOffers().Rows().front()->CarsData.RankedCosts, "900000");
    EXPECT_EQ(TopOffers().Rows().front()->CarsData.ID, 0);

    TopOffers().Clear();
    StandIn.Answer("/data/?ts=", 200, R"({"ts":1,"items":[]})", 1);
    Cycle(DM->TOPOffers);
    // 200 km now takes in the seller at 174 km who was too far before.
    Settings.Set(&TProperties::TOPOffersDistance, 200);
    DeliverBargain("far again", seller(52.5, 1));
    Cycle(DM->TOPOffers);
    EXPECT_EQ(IntIDs(TopOffers()), QStringList{"far again"});
    // The first request reaches back ten seconds from the present time.
    EXPECT_EQ(StandIn.Received("/data/?ts=").at(0).Query["ts"].toLongLong(), DateTimeToUnix(Clock.Now()) - 10);
}

TEST_F(Rating, TopOffersAgeOutEveryTenMinutes)
{
    DeliverBargain("first");
    Clock.Advance(1s);
    DeliverBargain("second");
    Cycle(DM->TOPOffers);

    // At this cycle the first offer is 660 seconds old and the second 659, so the limit lies at
    // eleven minutes.
    Clock.Advance(10min + 59s);
    Cycle(DM->TOPOffers);
    EXPECT_EQ(IntIDs(TopOffers()), QStringList{"second"});
    // The second offer is well past the limit but stays, since the last clean-up was nine minutes
    // ago. One minute later the ten are full and it goes.
    Clock.Advance(9min);
    Cycle(DM->TOPOffers);
    EXPECT_EQ(TopOffers().Count(), 1);
    Clock.Advance(1min);
    Cycle(DM->TOPOffers);
    EXPECT_EQ(TopOffers().Count(), 0);
}
