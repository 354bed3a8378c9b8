#include "data_module_fixture.h"
#include "support/stored/stored.h"
#include "watchlist/dialogs/reminder_form.h"
#include "watchlist/hand_over.h"

#include <QPlainTextEdit>

namespace {

// Gives the tests two views of the same parked offers: the rows on screen and the entries read
// from the database. Comparing both shows whether a change reached the store or just the list.
class Parking : public TDataModuleTest
{
protected:
    TVURDataList& Watched(TSearchEntryType type = sePKW) { return Window->ParkingList(type); }
    // Reads the database anew at each call, so a result kept in a variable does not follow later
    // changes.
    TDataEntries Stored(TSearchEntryType type = sePKW) { return *DB.Offers.GetParkingEntries(type); }

    // Goes the way a user would: the offer becomes a live row first and is then parked from there.
    // The returned handle belongs to the row in the watch list, not to the live one.
    TRowHandle ParkOffer(const TDataEntry& offer)
    {
        EXPECT_TRUE(DM->Parking.Park({Cars(offer.Type).AddDataEntry(offer)}, {}));
        return Watched(offer.Type).FindNodeByIntID(offer.IntID);
    }

    /// An offer of a listing that the stand-in has, at a price of 20,000.
    TDataEntry Listing(TSearchEntryType type, TMarketplace marketplace, const QString& listingId, QJsonObject wish = {})
    {
        // These three values replace any of the same name in the wish. The same price is put into
        // the offer below, so a re-check finds no difference until a test calls Change.
        wish.insert("platform", marketplace);
        wish.insert("listingid", listingId);
        wish.insert("price", "20000");
        const QJsonObject item = StandIn.Deliver(type, {wish}).first().toObject();
        TDataEntry offer = SampleOffer(type);
        offer.IntID = item["intid"].toString();
        offer.URL = item["url"].toString();
        offer.PicURL.clear();
        offer.Marketplace = marketplace;
        offer.Costs = "20000";
        return offer;
    }

    /// Parks a listing that the stand-in has, at a price of 20,000.
    TRowHandle ParkListing(TSearchEntryType type, TMarketplace marketplace, const QString& listingId)
    {
        return ParkOffer(Listing(type, marketplace, listingId));
    }

    // Alters the listing on the server side only. The row keeps its old values until a re-check
    // notices, as with Change(cheaper, "price", 18500).
    void Change(const TRowHandle& row, const char* key, const QJsonValue& value)
    {
        StandIn.Control("listing", {{"intid", row->CarsData.IntID}, {key, value}});
    }

    /// Lets an hour pass, and answers the offers that the re-check announces.
    TDataEntries Recheck()
    {
        TDataEntries news;
        // Ends the connection when the method returns. Without it the handler would stay connected
        // and write to the list news, which no longer exists by then.
        const QObject context;
        QObject::connect(&DM->ParkingChecks, &TParkingChecks::ParkingEntryUpdate, &context,
                         [&](const TDataEntry& offer) { news << offer; });
        Clock.Advance(1h);
        EXPECT_TRUE(WaitUntil([this] { return !DM->ParkingChecks.IsRunning(); }));
        return news;
    }

    // Builds the message as four zero bytes, one byte for the length and then the address in
    // Latin-1. An address of 50 characters gives 55 bytes; the length has to fit into the single
    // byte.
    void HandOver(const QString& address)
    {
        DM->Parking.ParkIPCEntry(QByteArray(4, 0) + static_cast<char>(address.size()) + address.toLatin1());
    }
};

} // namespace

TEST_F(Parking, MovesAWholeListInOneUpdate)
{
    TDataEntries offers = SampleOffers(seCamper, 3);
    offers[0].Picture = SamplePicture();
    Deliver(offers);
    // Both counters must exist before parking. Three offers move, yet each list may report one
    // change and not three.
    const TSignalCount left(&Cars(seCamper), &TVURDataList::OnListChanged);
    const TSignalCount joined(&Watched(seCamper), &TVURDataList::OnListChanged);

    EXPECT_TRUE(DM->Parking.Park(Cars(seCamper).Rows(), {}));
    EXPECT_EQ(std::pair(left.Count, joined.Count), std::pair(1, 1));
    EXPECT_EQ(Cars(seCamper).Count(), 0);
    ASSERT_EQ(Stored(seCamper).size(), 3);
    // Looks each stored entry up by its ID, which shows that the rows on screen carry the IDs of
    // the database.
    for (const TDataEntry& stored : Stored(seCamper))
        EXPECT_TRUE(Watched(seCamper).FindNodeByID(stored.ID)->CarsData.IsParked);
    EXPECT_EQ(StoredUnparkedCount(DB, seCamper), 0);
    // The picture came with the offer and must be in the cache after parking, under the name made
    // from the offer's id.
    EXPECT_EQ(DM->FileCache.GetFromCache(PictureCacheName(offers[0].IntID)), SamplePicture());
}

TEST_F(Parking, MindsItsOptions)
{
    Settings.Set(&TProperties::MaxCarsParking, 2);
    ParkOffer(SampleOffer(seBike));
    TDataEntries offers = SampleOffers(sePKW, 2);
    offers[0].Picture = SamplePicture();
    Deliver(offers);
    const TRowHandle first = Cars().FindNodeByIntID(offers[0].IntID);
    const TRowHandle second = Cars().FindNodeByIntID(offers[1].IntID);

    // One bike is parked and the maximum is two. After counts the vehicle to be added, reaches two
    // and refuses.
    EXPECT_FALSE(DM->Parking.Park({first}, {.Limit = TParkLimit::After}));
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::WatchListsFull));
    // Before looks at the one vehicle already there, which is below two, and accepts. The live row
    // stays and is marked as parked, while the stored entry gets an ID of its own and no picture
    // is cached.
    EXPECT_TRUE(DM->Parking.Park(
        {first}, {.Limit = TParkLimit::Before, .CachesPicture = false, .NeedsNewRow = true, .KeepsRow = true}));
    EXPECT_TRUE(first->CarsData.IsParked);
    EXPECT_NE(Stored().front().ID, first->ID());
    EXPECT_FALSE(DM->FileCache.Exists(PictureCacheName(offers[0].IntID)));

    // Now two are parked, so Before refuses as well. Without a limit in the options the third goes
    // in, past the maximum.
    EXPECT_FALSE(DM->Parking.Park({second}, {.Limit = TParkLimit::Before}));
    AnswerMessageBox();
    EXPECT_TRUE(DM->Parking.Park({second}, {}));
}

TEST_F(Parking, ShowsNothingAsDoneThatIsNotStored)
{
    // Parked while the database still works, so that there is a row whose notes can fail to be
    // saved later.
    const TRowHandle parked = ParkOffer(SampleOffer(seTrailer, 9));
    Deliver(SampleOffers(seTrailer, 3));
    BreakDatabase();

    // Three rows fail together but bring up one message. They must stay in the live list, and the
    // watch list keeps its single row.
    EXPECT_FALSE(DM->Parking.Park(Cars(seTrailer).Rows(), {}));
    EXPECT_TRUE(AnswerMessageBox().startsWith(Translation.GetMSG(Msg::CouldNotSave)));
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
    EXPECT_EQ(std::pair(Cars(seTrailer).Count(), Watched(seTrailer).Count()), std::pair(3, 1));

    // The failed save must leave the row without the comment, or the screen would show something
    // that a restart loses.
    EXPECT_FALSE(DM->Parking.SetNotes(parked, {{"Rost"}}));
    EXPECT_TRUE(parked->CarsData.Comments.isEmpty());
}

TEST_F(Parking, AStaleLiveRowNeitherDoublesNorUnparksItsVehicle)
{
    // A copy with the ID of the stored entry. Each live row made from it below is stale, because
    // it names an entry that has been parked meanwhile.
    const TDataEntry parked = ParkOffer(SampleOffer(seTractor))->CarsData;
    ParkOffer(parked);
    // Asks to remove the stored row along with the live one. As that ID belongs to a parked
    // vehicle now, just the live row may go.
    DM->Removal.DeleteRows(Cars(seTractor), {Cars(seTractor).AddDataEntry(parked)}, TStoredRow::Removed);
    EXPECT_EQ(Cars(seTractor).Count(), 0);
    EXPECT_EQ(Watched(seTractor).Count(), 1);
    EXPECT_EQ(Stored(seTractor).size(), 1);
}

TEST_F(Parking, AVehicleIsParkedOnceWhicheverWayItComes)
{
    // The stand-in's feed numbers its offers unlike the marketplaces their listings, and sends this car twice. The
    // same listing id on another marketplace is another vehicle.
    const QString listingId = "7654321";
    // Each marketplace with the path of its page. The last has none, so its car is parked from the
    // list alone.
    const std::pair<TMarketplace, QString> marketplaces[] = {
        {mpMobile, "/fahrzeuge/details.html?id=" + listingId},
        {mpAutoScout24, "/classified/" + listingId + "?id=" + listingId},
        {mpKleinanzeigen, {}},
    };
    // The options used for rows that are copies from the rated and TOP lists. They have no stored
    // entry to move, so parking has to make a new one.
    const TParkOptions fromRatedOrTop = {.CachesPicture = false, .NeedsNewRow = true};
    const TParkOptions fromInventory = {
        .Limit = TParkLimit::Before, .CachesPicture = false, .NeedsNewRow = true, .KeepsRow = true};
    qsizetype vehicles = 0;
    // Parking a vehicle that is already there must report success, show no message and leave the
    // three counts as they are.
    const auto parksOnce = [&](const char* way, const TRowHandles& rows, const TParkOptions& options) {
        SCOPED_TRACE(way);
        EXPECT_TRUE(DM->Parking.Park(rows, options));
        EXPECT_FALSE(VisibleWindow<QMessageBox>());
        EXPECT_EQ(Watched().Count(), vehicles);
        EXPECT_EQ(Stored().size(), vehicles);
        EXPECT_EQ(DM->Lists.GetCurrentParkingCount(), vehicles);
    };

    for (const auto& [marketplace, page] : marketplaces) {
        SCOPED_TRACE(MarketplaceName(marketplace).toStdString());
        const TDataEntries feed = {Listing(sePKW, marketplace, listingId), Listing(sePKW, marketplace, listingId)};
        // The test means something only if the two offers of the same car have different ids and
        // neither equals the listing id. Otherwise a plain comparison of ids would be enough to
        // pass.
        ASSERT_NE(feed[0].IntID, feed[1].IntID);
        ASSERT_NE(feed[0].IntID, listingId);
        Deliver(feed);
        ASSERT_EQ(Cars().Count(), 2);
        TDataEntry copy = Cars().Rows().front()->CarsData;
        // Rows in the rated and TOP lists carry no database ID, so the copy must not bring one
        // along.
        copy.ID = 0;
        ++vehicles;
        // Leaves room for one more than expected, since the After limit below refuses once the
        // maximum is reached. In the first round one vehicle is parked with a maximum of two.
        Settings.Set(&TProperties::MaxCarsParking, static_cast<int>(vehicles + 1));

        if (!page.isEmpty()) {
            HandOver(StandIn.ServerData().MarketplaceSites[marketplace] + page);
            // The page is loaded in the background, so the row appears some time after the call.
            ASSERT_TRUE(WaitUntil([&] { return Watched().Count() == vehicles; }));
            EXPECT_EQ(Stored().size(), vehicles);
        }
        parksOnce("Alle Parken", Cars().Rows(), {.Limit = TParkLimit::After});
        EXPECT_EQ(Cars().Count(), 0);
        // Full now: a second place for the car would be refused.
        Settings.Set(&TProperties::MaxCarsParking, static_cast<int>(vehicles));
        parksOnce("live", {Cars().AddDataEntry(feed[1])}, {.Limit = TParkLimit::Before});
        parksOnce("rated", {Window->RankedList().AddDataEntry(copy)}, fromRatedOrTop);
        parksOnce("TOP", {Window->TopOffersList().AddDataEntry(copy)}, fromRatedOrTop);
        const TRowHandle inventory = Window->TopOffersList().AddDataEntry(copy);
        parksOnce("inventory", {inventory}, fromInventory);
        EXPECT_TRUE(inventory->CarsData.IsParked);
        // The option KeepsRow left this row in the list. It is removed so that the next
        // marketplace starts without it.
        Window->TopOffersList().DeleteNodes({inventory});
    }
}

TEST_F(Parking, AHandedOverPageOfAParkedCarFindsItParked)
{
    const TServerData& servers = StandIn.ServerData();
    const QString pages[] = {servers.MarketplaceSites[mpMobile] + "/fahrzeuge/details.html?id=3141592",
                             servers.MarketplaceSites[mpAutoScout24] + "/classified/2718281?id=2718281"};
    ParkListing(sePKW, mpMobile, "3141592");
    ParkListing(sePKW, mpAutoScout24, "2718281");
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QByteArray payload = QByteArray(4, 0) + static_cast<char>(page.size()) + page.toLatin1();
        // Takes the steps of a hand-over one at a time, without the window, so that the comparison
        // with the parked vehicles can be checked by itself.
        const std::optional<THandOver> handOver = ParseHandOver(payload, servers);
        ASSERT_TRUE(handOver);
        const std::optional<TDataEntry> offer =
            LoadHandedOverOffer(*handOver, HTTPOptions(Properties(), servers), Clock.Now(), {});
        ASSERT_TRUE(offer);
        // The offer from the page has the listing id as its id, while the parked one has the
        // number of the feed. The comparison must therefore recognise the listing, and an empty
        // result means that it did.
        EXPECT_EQ(offer->IntID, handOver->ListingID);
        EXPECT_TRUE(DB.Offers.WithoutParked({*offer})->isEmpty());
    }
}

TEST_F(Parking, AHandedOverPageOfAVehicleParkedInAnyCategoryParksNothingMore)
{
    const TServerData& servers = StandIn.ServerData();
    const auto pageOf = [&](const QString& listingId) {
        return servers.MarketplaceSites[mpMobile] + "/fahrzeuge/details.html?id=" + listingId;
    };
    const std::pair<TSearchEntryType, QString> parked[] = {
        {seTruckSmall, "1100001"}, {seTruckBig, "1100002"}, {seBike, "1100003"}};
    for (const auto& [type, listingId] : parked) {
        ParkListing(type, mpMobile, listingId);
        const QString page = pageOf(listingId);
        const std::optional<THandOver> handOver =
            ParseHandOver(QByteArray(4, 0) + static_cast<char>(page.size()) + page.toLatin1(), servers);
        ASSERT_TRUE(handOver);
        const std::optional<TDataEntry> offer =
            LoadHandedOverOffer(*handOver, HTTPOptions(Properties(), servers), Clock.Now(), {});
        ASSERT_TRUE(offer);
        // The loaded page says nothing of the real category, so a van, a truck and a bike all come
        // as cars. A search among the parked cars alone would miss them.
        EXPECT_EQ(offer->Type, sePKW);
        EXPECT_TRUE(DB.Offers.WithoutParked({*offer})->isEmpty()) << listingId.toStdString();
    }

    // Through the window's hand-over, with a car that is parked nowhere last.
    Listing(sePKW, mpMobile, "1100004");
    for (const auto& [type, listingId] : parked)
        HandOver(pageOf(listingId));
    HandOver(pageOf("1100004"));
    // The first three hand-overs should leave no trace to wait for. Waiting for four requests and
    // the one new car makes sure that they had their turn before the lists are checked.
    ASSERT_TRUE(WaitUntil([&] { return Watched().Count() == 1 && StandIn.Received("id=").size() >= 4; }));
    DeliverPendingEvents();
    EXPECT_EQ(IntIDs(Watched()), QStringList{"1100004"});
    EXPECT_EQ(Stored().size(), 1);
    for (const auto& [type, listingId] : parked)
        EXPECT_EQ(Stored(type).size(), 1);
    // Three vehicles from the other categories and the one new car.
    EXPECT_EQ(DM->Lists.GetCurrentParkingCount(), 4);

    // The same vehicles from the car list take no second place either.
    for (const auto& [type, listingId] : parked)
        ParkOffer(Listing(sePKW, mpMobile, listingId));
    EXPECT_EQ(Stored().size(), 1);
    EXPECT_EQ(DM->Lists.GetCurrentParkingCount(), 4);
}

TEST_F(Parking, TheServiceTellsOfEachChangeOnce)
{
    DM->Switches.SetSoundsStatus(true);
    const TRowHandle cheaper = ParkListing(sePKW, mpMobile, "1111111");
    const TRowHandle sold = ParkListing(sePKW, mpMobile, "2222222");
    // Has the same listing id as the sold car but on another marketplace, so it must not be marked
    // as deleted with it.
    const TRowHandle namesake = ParkListing(sePKW, mpKleinanzeigen, "2222222");
    Change(cheaper, "price", 18500);
    Change(sold, "remove", true);

    const TDataEntries news = Recheck();
    ASSERT_EQ(news.size(), 2);
    // One request asks about all three vehicles, and two changes at once make one sound.
    EXPECT_EQ(StandIn.Received("/check-vehicles").size(), 1);
    EXPECT_TRUE(news.contains(cheaper->CarsData) && news.contains(sold->CarsData));
    EXPECT_EQ(cheaper->CarsData.OldCosts, "20000");
    EXPECT_TRUE(cheaper->CostsChanged && sold->EntryDeleted && !namesake->EntryDeleted);
    EXPECT_EQ(Platform.Sounds().Played, QStringList{":/sounds/Info.wav"});
    // The history takes up the old price with its day, not the new price.
    EXPECT_EQ(StoredOffer(DB, sePKW, cheaper->ID())->PriceHistory.AsStr(), "20000:10.03.2026");
    EXPECT_TRUE(StoredOffer(DB, sePKW, sold->ID())->IsDeleted);
    // A second check finds the same state on the server and must not announce it again.
    EXPECT_TRUE(Recheck().isEmpty());

    DM->Removal.DeleteUnavailable(Watched());
    // The handle turns false when its row is deleted. Of three stored vehicles two remain.
    EXPECT_FALSE(sold);
    EXPECT_EQ(Stored().size(), 2);
}

TEST_F(Parking, ThePagesAreAskedAlsoWhenTheServiceFails)
{
    const TRowHandle car = ParkListing(sePKW, mpAutoScout24, "1111111");
    const TRowHandle bike = ParkListing(seBike, mpKleinanzeigen, "2222222");
    const TRowHandle van = ParkListing(seTruckSmall, mpMobile, "3333333");
    // Parked but not changed, so four are checked and three announced.
    ParkListing(seCamper, mpAutoScout24, "4444444");
    Change(car, "price", 19000);
    Change(bike, "price", 21000);
    Change(van, "remove", true);
    // The service for many vehicles at once fails from here on, and the changes can be found on
    // the pages of the listings alone. A higher price counts as a change as well.
    StandIn.Answer("/check-vehicles", 500);

    EXPECT_EQ(Recheck().size(), 3);
    EXPECT_EQ(Stored().front().Costs, "19000");
    EXPECT_EQ(Stored(seBike).front().Costs, "21000");
    EXPECT_TRUE(Stored(seTruckSmall).front().IsDeleted);
}

TEST_F(Parking, ARowDeletedDuringItsCheckIsNotWrittenBack)
{
    const TRowHandle row = ParkListing(seBike, mpKleinanzeigen, "2222222");
    Change(row, "price", 15000);
    // Holds the answer back. The row is deleted after the request has arrived and before the
    // answer goes out, so a late result meets an entry that is gone and must not bring it back.
    StandIn.Stall("2222222");
    Clock.Advance(1h);
    ASSERT_TRUE(WaitUntil([&] { return !StandIn.Received("2222222").empty(); }));
    DM->Removal.DeleteAllCars(Watched(seBike));
    StandIn.Resume();
    ASSERT_TRUE(WaitUntil([&] { return !DM->ParkingChecks.IsRunning(); }));
    EXPECT_TRUE(Stored(seBike).isEmpty());
}

TEST_F(Parking, ChecksOnceAnHourAndOnlyWhenSwitchedOn)
{
    // The hour counts from the start of the program, so a check asked for at once is refused with
    // a message, and after 59 minutes still none runs.
    DM->ParkingChecks.Refresh();
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::JustChecked));
    Clock.Advance(59min);
    DM->ParkingChecks.Refresh();
    EXPECT_FALSE(DM->ParkingChecks.IsRunning());

    Settings.Set(&TProperties::EnableAdvancedPP, false);
    Translation.SetLanguage("English");
    // At 99 minutes the check is due but its functions are switched off. One message says so, in
    // German although English is set.
    Clock.Advance(40min);
    EXPECT_EQ(AnswerMessageBox(), "Die erweiterten Parkplatzfunktionen sind deaktiviert. Abgebrochen.")
        << "In every language";
    EXPECT_FALSE(VisibleWindow<QMessageBox>());

    Settings.Set(&TProperties::EnableAdvancedPP, true);
    // The refused attempt does not count as a check, so this one starts without waiting another
    // hour.
    DM->ParkingChecks.Refresh();
    EXPECT_TRUE(DM->ParkingChecks.IsRunning());
}

TEST_F(Parking, DueRemindersComeOneAfterTheOtherUntilTheyAreDone)
{
    // Reminders are looked at in passes, the first after 15 minutes. The bike is due a second
    // before it, the camper at that very moment and the car a day earlier.
    const QDateTime firstPass = Clock.Now().addSecs(15 * 60);
    const auto remind = [&](TSearchEntryType type, const QString& comment, const QDateTime& time) {
        EXPECT_TRUE(DM->Parking.SetNotes(ParkOffer(SampleOffer(type)), {{comment}, 0, {true, time}}));
    };
    const auto answer = [](const QString& button) {
        TReminderForm* form = WaitForWindow<TReminderForm>();
        const QString comment = FindWidget<QPlainTextEdit>(form)->toPlainText();
        ClickButton(form, button);
        return comment;
    };
    remind(seBike, "bike", firstPass.addSecs(-1));
    remind(seCamper, "camper", firstPass);
    remind(sePKW, "car", firstPass.addDays(-1));

    Clock.Advance(15min);
    // The earliest comes first, and the next form opens after the answer. The camper, due exactly
    // at the pass, does not come yet.
    EXPECT_EQ(answer("Fertig"), "car");
    EXPECT_EQ(answer("Später"), "bike");
    EXPECT_FALSE(VisibleWindow<TReminderForm>());
    // "Fertig" switches the reminder off but keeps the comment.
    EXPECT_FALSE(Stored().front().CommentReminder.Enabled);
    EXPECT_EQ(Stored().front().Comments, QStringList{"car"});

    Clock.Advance(30min);
    // The camper leaves the watch list after its reminder has become due. Its form must still show
    // the comment and take an answer, and the postponed bike follows.
    DM->Removal.DeleteAllCars(Watched(seCamper));
    EXPECT_EQ(answer("Fertig"), "camper");
    EXPECT_EQ(answer("Später"), "bike");
    EXPECT_FALSE(VisibleWindow<TReminderForm>());
}

TEST_F(Parking, AHandedOverCarIsStoredWithAllThatARecheckNeeds)
{
    const TServerData& servers = StandIn.ServerData();
    // The second listing has the title of a search page instead of a car, and the id 404 below
    // belongs to no listing. Neither may be parked.
    StandIn.Deliver(sePKW, {QJsonObject{{"platform", 2}, {"listingid", "7654321"}, {"price", "9900"}},
                            QJsonObject{{"platform", 1}, {"listingid", "5555555"}, {"carlabel", "Fahrzeugsuche"}}});
    HandOver(servers.MarketplaceSites[mpMobile] + "/fahrzeuge/details.html?id=5555555");
    HandOver(servers.MarketplaceSites[mpMobile] + "/fahrzeuge/details.html?id=404");
    // Both bad pages must have been requested before the good one is handed over, so that the
    // single stored entry at the end says something about them too.
    ASSERT_TRUE(WaitUntil([&] { return StandIn.Received("printView").size() == 2; }));
    HandOver(servers.MarketplaceSites[mpAutoScout24] + "/classified/7654321?id=7654321");

    ASSERT_TRUE(WaitUntil([&] { return Watched().Count() > 0; }));
    ASSERT_EQ(Stored().size(), 1);
    const TDataEntry stored = Stored().front();
    // The row on screen must carry the ID of the stored entry, or later changes to it would miss
    // the database.
    EXPECT_EQ(Watched().Rows().front()->ID(), stored.ID);
    EXPECT_EQ(stored.IntID, "7654321");
    EXPECT_EQ(stored.GetPlatformIntID(), "7654321");
    // The row keeps the full time, while the database keeps the day, so the same date reads
    // differently from the two places.
    EXPECT_EQ(Watched().Rows().front()->CarsData.Date, Clock.Now());
    EXPECT_EQ(stored.Date, Clock.Now().date().startOfDay()) << "read back as its day";
    EXPECT_EQ(stored.Costs, "9900");
}
