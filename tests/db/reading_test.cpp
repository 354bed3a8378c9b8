/*
 * Covers the reading side of the user's database: single offers, the watch list and its pages,
 * counts, the check for known ids, and the saved searches. Rows are mostly written by plain SQL,
 * so that they can hold values the stores would not write, such as NULL. Several tests end by
 * dropping a table, because a read that failed must stay distinct from one that found nothing: the
 * outer result is false on failure, while a missing row is a success with an empty value.
 */
#include "db/table.h"
#include "user_database.h"

using Reading = TUserDatabaseTest;

TEST_F(Reading, OneRowIsFoundMissingOrFailedAndLeavesOutWhatItsReaderSkips)
{
    Run("INSERT INTO vurdata (id, IntID, carlabel, marketplace, IsParked, haschanged, pricehistory, cmtreminder) "
        "VALUES "
        "(3, 'p', 'Golf', 1, 1, 1, '1000:01.03.2026', '1|2026-03-02 10:00:00'), "
        "(4, 'u', 'Polo', 1, 0, 1, '', '')");
    Run("INSERT INTO vurdata_bike (id, IntID, carlabel, IsParked) VALUES (3, 'b', 'R 80', 1)");

    const TDataEntry car = db.Offers.GetDataEntry(3, sePKW)->value();
    EXPECT_EQ(car.CarLabel, "Golf");
    EXPECT_TRUE(car.HasChanged);
    // The row has a price history and a reminder, but GetDataEntry leaves both at their defaults.
    // GetParkingEntry below reads them and in turn skips the change flag.
    EXPECT_TRUE(car.PriceHistory.Items.isEmpty());
    EXPECT_FALSE(car.CommentReminder.Enabled);
    EXPECT_EQ(db.Offers.GetDataEntry(3, seBike)->value().CarLabel, "R 80");
    EXPECT_EQ(*db.Offers.GetDataEntry(5, sePKW), std::nullopt);

    const TDataEntry parked = db.Offers.GetParkingEntry(3)->value();
    EXPECT_FALSE(parked.HasChanged);
    EXPECT_EQ(parked.PriceHistory.Items.size(), 1);
    EXPECT_TRUE(parked.CommentReminder.Enabled);
    // Row 4 exists but is not parked, so it counts as missing here.
    EXPECT_EQ(*db.Offers.GetParkingEntry(4), std::nullopt);

    Run("DROP TABLE vurdata");
    EXPECT_FALSE(db.Offers.GetDataEntry(3, sePKW));
    EXPECT_FALSE(db.Offers.GetParkingEntry(3));
    EXPECT_FALSE(db.Offers.GetParkingEntriesCount(sePKW));
}

TEST_F(Reading, TheWatchListBySearchOrPageAndItsCountWithWhatIsNotListed)
{
    // "a" is marked as deleted but still parked, and stays on the list. "x" has no marketplace and
    // is left out of it.
    Run("INSERT INTO vurdata (IntID, date, seid, marketplace, IsParked, IsDeleted) VALUES "
        "('c', '2026-03-01', 5, 1, 1, 0), ('a', '2026-03-02 09:00:00', 6, 7, 1, 1), "
        "('b', '2026-03-02 08:00:00', 5, 1, 1, 0), ('x', '2026-03-03', 5, NULL, 1, 0), ('y', '2026-03-03', 5, 1, 0, "
        "0)");
    Run("INSERT INTO vurdata_trailer (IntID, marketplace, IsParked) VALUES ('t', 1, 1)");

    EXPECT_EQ(FeedIds(db.Offers.GetParkingEntries(sePKW, AllSearches)), "abc");
    EXPECT_EQ(FeedIds(db.Offers.GetParkingEntries(sePKW, 5)), "bc");
    EXPECT_EQ(FeedIds(db.Offers.GetParkingEntries(sePKW, 9)), "");
    // The pages are cut from the order a, b, c: skipping 1 and taking 1 gives "b", skipping 2 and
    // taking 10 gives the rest, "c". A start past the end or a count of zero gives an empty page.
    for (const auto& [skip, count, ids] : {std::tuple(1, 1, "b"), std::tuple(0, 2, "ab"), std::tuple(2, 10, "c"),
                                           std::tuple(3, 1, ""), std::tuple(0, 0, "")}) {
        EXPECT_EQ(FeedIds(db.Offers.GetParkingEntriesPage(sePKW, skip, count)), ids) << skip << ' ' << count;
    }
    // The count includes "x", which the list leaves out: a, b, c and x make 4. Auctions give the
    // same number, being counted in the table of the cars.
    EXPECT_EQ(*db.Offers.GetParkingEntriesCount(sePKW), 4);
    EXPECT_EQ(*db.Offers.GetParkingEntriesCount(seTrailer), 1);
    EXPECT_EQ(*db.Offers.GetParkingEntriesCount(seEasyautosale), 4);
}

TEST_F(Reading, UnparkedCarsWithOrWithoutTheRemovedAndTheCountOfEveryCategory)
{
    Run("INSERT INTO vurdata (IntID, seid, comments, IsParked, IsDeleted) VALUES "
        "('a', 5, 'gut', 0, 0), ('d', 5, '', 0, 1), ('p', 5, '', 1, 0)");
    Run("INSERT INTO vurdata_bike (IntID, IsParked, IsDeleted) VALUES ('b', 0, 1), ('q', 1, 0)");

    const TDataEntries cars = *db.Offers.GetDataEntries(false);
    EXPECT_EQ(FeedIds(cars), "a");
    // The row holds search 5 and a comment, but this reader fills in neither.
    EXPECT_EQ(cars[0].SEID, 0);
    EXPECT_TRUE(cars[0].Comments.isEmpty());
    EXPECT_EQ(FeedIds(db.Offers.GetDataEntries(true)), "ad");

    // Removed rows count, parked ones do not: "a" and "d" make 2.
    EXPECT_EQ(*db.Offers.GetDataEntriesCount(sePKW), 2);
    EXPECT_EQ(*db.Offers.GetDataEntriesCount(seBike), 1);
    EXPECT_EQ(*db.Offers.GetDataEntriesCount(seEasyautosale), 2);
    EXPECT_EQ(*db.Offers.GetDataEntriesCount(seCamper), 0);
}

TEST_F(Reading, TheParkingFlagChangesOneRowOfOneCategory)
{
    const int car = *db.Seen.AddIntID("a1", sePKW);
    // The same id in two tables is needed here: a write to the wrong category would hit an
    // existing row and show in its count.
    ASSERT_EQ(*db.Seen.AddIntID("a1", seTractor), car);

    EXPECT_TRUE(db.Offers.SetParkingStatus(car, true, sePKW));
    // Setting the flag to the value it already has still counts as success, since the row was
    // found.
    EXPECT_TRUE(db.Offers.SetParkingStatus(car, true, sePKW));
    EXPECT_EQ(StoredParkedCount(db, sePKW), 1);
    EXPECT_EQ(StoredParkedCount(db, seTractor), 0);

    const TWriteResult missing = db.Offers.SetParkingStatus(car + 1, true, sePKW);
    EXPECT_FALSE(missing);
    // A missing row gives false without being an error, so callers have to ask Failed() to tell
    // the two apart.
    EXPECT_FALSE(missing.Failed());
    EXPECT_FALSE(db.Offers.SetParkingStatus(car, true, seEasyautosale));

    // Parking does not bring a removed offer back: the flag changes, while the mark of deletion
    // stays through parking and unparking.
    ASSERT_TRUE(db.Offers.RemoveDataEntry(car, sePKW) && db.Offers.SetParkingStatus(car, true, sePKW));
    EXPECT_TRUE(StoredOffer(db, sePKW, car)->IsDeleted);
    EXPECT_TRUE(db.Offers.SetParkingStatus(car, false, sePKW));
    EXPECT_EQ(StoredParkedCount(db, sePKW), 0);
    EXPECT_TRUE(StoredOffer(db, sePKW, car)->IsDeleted);
}

TEST_F(Reading, TheWeeksCarsCountFromExactlySevenDaysAgo)
{
    const auto dated = [&](const QString& id, std::chrono::seconds age) {
        const QString date = clock.Now().addSecs(-age.count()).toString("yyyy-MM-dd hh:mm:ss");
        Run("INSERT INTO vurdata (IntID, date) VALUES ('" + id + "', '" + date + "')");
    };
    EXPECT_EQ(*db.Offers.GetStatAllCarsCount(), 0);
    dated("now", 0s);
    dated("week", 168h);
    // One second past 168 hours is too old, while exactly 168 still counts. With "now" that makes
    // 2, and the bike is not counted.
    dated("older", 168h + 1s);
    Run("INSERT INTO vurdata_bike (IntID, date) VALUES ('bike', datetime('now', 'localtime'))");
    EXPECT_EQ(*db.Offers.GetStatAllCarsCount(), 2);

    for (const auto empty : {&TOfferStore::GetStatFilteredCarsCount, &TOfferStore::GetStatMobileFiltered,
                             &TOfferStore::GetStatAutoscoutFiltered, &TOfferStore::GetStatAutobildFiltered,
                             &TOfferStore::GetStatWebAutoFiltered})
        EXPECT_EQ(empty(), "");

    Run("DROP TABLE vurdata");
    EXPECT_FALSE(db.Offers.GetStatAllCarsCount());
}

TEST_F(Reading, TheBatchCheckFindsStoredCarIdsOnOneOfTheFirstFourMarketplacesOrAll)
{
    Run("INSERT INTO vurdata (IntID, marketplace) VALUES ('a', 2), ('bb', 1), ('cc', NULL), ('zz', 17), ('qq', 3), "
        "('x', 1)");
    Run("INSERT INTO vurdata_bike (IntID, marketplace) VALUES ('bk', 1)");
    // A one-character id is no feed id, but blanks count before they are trimmed.
    const QStringList ids = {" a", "bb ", "cc", "zz", "qq", "bk", "nope", "x"};

    // The result follows the order of the rows, with blanks trimmed. "bk" is stored as a bike and
    // "nope" nowhere, so both are missing.
    EXPECT_EQ(*db.Seen.CheckEntries(ids), QStringList({"a", "bb", "cc", "zz", "qq"}));
    EXPECT_EQ(*db.Seen.CheckEntries(ids, mpMobile), QStringList{"bb"});
    EXPECT_EQ(*db.Seen.CheckEntries(ids, mpAutobild), QStringList{"qq"});
    // This marketplace does not narrow the search, so the answer is the same as without one.
    EXPECT_EQ(*db.Seen.CheckEntries(ids, mpGebrauchtwagen), *db.Seen.CheckEntries(ids));
    EXPECT_EQ(*db.Seen.CheckEntries(TDataEntries{{.IntID = "qq"}, {.IntID = "q"}}), QStringList{"qq"});
    EXPECT_EQ(*db.Seen.CheckEntries(TMarketplaceResults{{.IntID = "bb"}, {.IntID = "zz"}}, mpMobile),
              QStringList{"bb"});
    EXPECT_EQ(*db.Seen.CheckEntries(QStringList()), QStringList());
    EXPECT_EQ(*db.Seen.CheckEntries({"zz", "qq", " a", "zz", "a ", "qq"}), QStringList({"a", "zz", "qq"}))
        << "each row once, in the table's order";
    Run("INSERT INTO vurdata (IntID, marketplace) VALUES ('a', 1)");
    // Repeated ids in the question add nothing, but two rows with the same id are both reported.
    EXPECT_EQ(*db.Seen.CheckEntries({"zz", " a", " a"}), QStringList({"a", "zz", "a"}));

    Run("DROP TABLE vurdata");
    EXPECT_FALSE(db.Seen.CheckEntries(ids));
}

TEST_F(Reading, SearchCountsSwitchesAndTheirAnnouncement)
{
    TSearchStore& store = db.Searches;
    int announced = 0;
    store.OnSearchEntryStatusChanged = [&] { ++announced; };

    const int car = *store.AddSearchEntry({.Type = sePKW, .IsActive = true, .CarLabel = "Audi"});
    ASSERT_TRUE(store.AddSearchEntry({.Type = sePKW, .IsActive = false}));
    const int bike = *store.AddSearchEntry({.Type = seBike, .IsActive = true});
    // Written past the store, this search is not announced, so the three adds leave the counter at
    // 3. Its switch is NULL, which counts as neither active nor inactive: 2 + 1 of the 4.
    Run("INSERT INTO vursearches_camper (name, IsActive) VALUES ('ohne Schalter', NULL)");
    EXPECT_EQ(announced, 3);

    EXPECT_EQ(*store.GetSearchEntriesCount(scAll), 4);
    EXPECT_EQ(*store.GetSearchEntriesCount(scActive), 2);
    EXPECT_EQ(*store.GetSearchEntriesCount(scInactive), 1);
    EXPECT_EQ(*store.GetSearchEntriesActiveCount(), 2);

    EXPECT_EQ(store.GetSearchEntry(sePKW, car)->value().CarLabel, "Audi");
    EXPECT_EQ(*store.GetSearchEntry(sePKW, 99), std::nullopt);
    EXPECT_EQ(*store.GetSearchEntry(seEasyautosale, car), std::nullopt);

    EXPECT_TRUE(store.GetSearchEntryStatus(seBike, bike));
    EXPECT_TRUE(store.SetSearchEntryStatus(seBike, bike, false));
    EXPECT_FALSE(store.GetSearchEntryStatus(seBike, bike));
    EXPECT_FALSE(store.SetSearchEntryStatus(seBike, 99, true));
    EXPECT_FALSE(store.SetSearchEntryStatus(seEasyautosale, bike, true));
    EXPECT_FALSE(store.GetSearchEntryStatus(seEasyautosale, bike));
    // The three attempts to set a status each announce, including the two that fail, so 3 becomes
    // 6. The reads between them do not.
    EXPECT_EQ(announced, 6);

    EXPECT_TRUE(store.SetDirectCalLStatus(sePKW, car, true) && store.SetAppNotifyStatus(sePKW, car, true));
    EXPECT_FALSE(store.IsSearchEntryInit(sePKW, car));
    EXPECT_TRUE(store.SetSearchEntryInitStatus(sePKW, car, true));
    EXPECT_TRUE(store.IsSearchEntryInit(sePKW, car));
    EXPECT_FALSE(store.IsSearchEntryInit(seBike, car + 99));
    // The other switches and the init mark are changed without an announcement.
    EXPECT_EQ(announced, 6);

    const TSearchEntry removed = {.Type = seBike, .ID = bike};
    EXPECT_TRUE(store.RemoveSearchEntry(removed));
    EXPECT_FALSE(store.RemoveSearchEntry(removed));
    EXPECT_FALSE(store.UpdateSearchEntry(removed));
    // One removal that works, one that finds nothing and one update without a row add three more.
    // Listeners must not take an announcement as proof of a change.
    EXPECT_EQ(announced, 9);

    // One missing table is enough to fail the count over all categories, rather than give a sum
    // that is too small.
    Run("DROP TABLE vursearches_bike");
    EXPECT_FALSE(store.GetSearchEntriesCount(scAll));
    EXPECT_FALSE(store.GetSearchEntry(seBike, bike));
    EXPECT_FALSE(store.GetSearchEntryStatus(seBike, bike));
}
