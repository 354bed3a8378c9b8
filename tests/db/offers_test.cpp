/*
 * Checks how offers are written to, read from and removed from the user's database, one table per
 * vehicle category, with auctions sharing the table of the cars. Most tests insert rows through
 * the stores or by plain SQL, act on them through db.Offers or db.Seen, and then compare what the
 * stores return with what SQL finds in the tables. FullOffer supplies offers whose comparison as a
 * whole reveals a column that was lost or mixed up. Ages are made by moving the fixture's clock,
 * which the workers' own connections are given too.
 */
#include "db/table.h"
#include "model/offer_fields.h"
#include "user_database.h"

#include <thread>

namespace {

/// An offer with a value of its own in every field that its category stores. `variant` changes them all.
TDataEntry FullOffer(TSearchEntryType type, int variant)
{
    TDataEntry offer{.Type = type};
    // These fields keep their defaults. One that is set here but not stored would come back
    // different and fail the comparison of whole offers.
    QStringList unstored = {"text",           "oldcosts",       "rankedcosts",      "haschanged",
                            "alreadycalled",  "isrankedarea",   "highlightvehicle", "generalinspection",
                            "previousowners", "HasSportPackage"};
    if (type == sePKW)
        unstored << "isvb";
    if (type == seTumbril || type == seTruckSmall || type == seTrailer)
        unstored << "IsAP";

    // Starting from the variant makes neighbouring flags differ and turns each one over between
    // the variants: the first flag is 2 % 2 = false for variant 1 and 3 % 2 = true for variant 2.
    int count = variant;
    for (const auto fields : {CommonFields(), CategoryFields(type)}) {
        for (const TOfferField& field : fields) {
            if (unstored.contains(field.Name))
                continue;
            // The quotes, backtick, braces and line break would show any text that reaches a
            // statement or a stored list without being bound or escaped. The field's name in it
            // tells swapped columns apart.
            if (const auto* text = std::get_if<QString TDataEntry::*>(&field.Member))
                offer.** text = QString("%1 %2 'ü' `{\"}\n").arg(field.Name).arg(variant);
            if (const auto* flag = std::get_if<bool TDataEntry::*>(&field.Member))
                offer.** flag = ++count % 2;
        }
    }
    offer.IntID = "a1";
    offer.IsParked = true;
    offer.Date = QDateTime({2026, 3, variant}, {18, 30, 5});
    offer.LastUpdate = offer.Date.addSecs(61);
    offer.Marketplace = variant == 1 ? mpQuoka : mpGebrauchtwagen;
    offer.Offeror = ToOfferor(variant);
    offer.Telephone = {"0221 1", QString::number(variant)};
    offer.Lat = 48.137154 + variant;
    offer.Lon = -7.5 * variant;
    offer.Distance = 10 + variant;
    offer.SEID = 20 + variant;
    offer.PriceHistory.Add(1000.5 * variant, offer.Date.date().startOfDay());
    return offer;
}

} // namespace

using Offers = TUserDatabaseTest;

TEST_F(Offers, EveryStoredFieldSurvivesInsertUpdateAndRead)
{
    for (const TSearchEntryType type : VehicleCategories) {
        SCOPED_TRACE(SearchEntryTypeName(type));
        TDataEntry offer = FullOffer(type, 1);
        offer.ID = *db.Offers.AddDataEntry(offer);
        // The watch list reads dates as days, so 18:30:05 and the update 61 seconds later are both
        // expected as midnight of that day.
        offer.Date = offer.LastUpdate = offer.Date.date().startOfDay();
        EXPECT_TRUE(*db.Offers.GetParkingEntries(type) == TDataEntries{offer});

        offer.Comments = {"Händler's Preis", "zweite Zeile"};
        offer.CommentFlags = 7;
        offer.CommentReminder = {true, clock.Now()};
        ASSERT_TRUE(db.Offers.UpdateDataEntryComment(offer));

        TDataEntry changed = FullOffer(type, 2);
        changed.ID = offer.ID;
        ASSERT_TRUE(db.Offers.UpdateDataEntry(changed));
        changed.Date = changed.LastUpdate = changed.Date.date().startOfDay();
        // UpdateDataEntry was given an offer without comments, yet those saved by
        // UpdateDataEntryComment are expected back: an update from the marketplace must not wipe
        // the user's notes.
        changed.Comments = offer.Comments;
        changed.CommentFlags = offer.CommentFlags;
        changed.CommentReminder = offer.CommentReminder;
        EXPECT_TRUE(*db.Offers.GetParkingEntries(type) == TDataEntries{changed});
    }
    // The columns hold more than the reader returns: the time of day is still there. The phone
    // numbers follow, each ended by a line break, and the last 2 is the offeror.
    EXPECT_EQ(Ask("SELECT date || telephone || offeror FROM vurdata"), "2026-03-02 18:30:050221 1\r\n2\r\n2");
}

TEST_F(Offers, ParkingRewritesOnlyTheOffersOwnRow)
{
    const int own = *db.Seen.AddIntID("a", sePKW);
    const int foreign = *db.Seen.AddIntID("b", sePKW);
    EXPECT_EQ(*db.Offers.AddOrUpdateEntry({.ID = own, .IntID = "a"}), own);
    // An id that belongs to another vehicle, is zero or has no row must not be written to. Each of
    // the three calls adds a new row instead, which gives the three last "a" in the final list.
    for (const int id : {foreign, 0, 99})
        EXPECT_GT(*db.Offers.AddOrUpdateEntry({.ID = id, .IntID = "a"}), foreign);

    // Auctions can be neither parked nor removed this way, although their id names a row in the
    // table of the cars. Row "b" has to outlive both calls.
    const TDataEntry auction{.Type = seEasyautosale, .ID = foreign, .IntID = "b"};
    EXPECT_FALSE(db.Offers.AddOrUpdateEntry(auction));
    EXPECT_FALSE(db.Offers.RemoveDataEntry(auction));
    EXPECT_EQ(Ask("SELECT IntID FROM vurdata WHERE NOT IsDeleted"), "a b a a a");
}

TEST_F(Offers, RemovedOffersStayKnownExceptTrucksTractorsAndCampers)
{
    for (const TSearchEntryType type : VehicleCategories) {
        TDataEntry offer = FullOffer(type, 1);
        offer.ID = *db.Offers.AddDataEntry(offer);
        // Removal by id and category ends the parking but keeps the row, so the duplicate check
        // still knows the vehicle. Removal by the whole offer, below, deletes the row for three
        // categories.
        ASSERT_TRUE(db.Offers.RemoveDataEntry(offer.ID, type));
        EXPECT_TRUE(db.Seen.EntryAlreadyExists("a1", type));
        EXPECT_EQ(StoredParkedCount(db, type), 0);

        ASSERT_TRUE(db.Offers.RemoveDataEntry(offer));
        const bool stays = type != seTruckBig && type != seTractor && type != seCamper;
        EXPECT_EQ(db.Seen.EntryAlreadyExists("a1", type), stays);
        EXPECT_EQ(StoredOffer(db, type, offer.ID).has_value(), stays);
    }
    const QString notDeleted = "SELECT IntID FROM vurdata WHERE NOT IsDeleted UNION ALL SELECT IntID FROM vurdata_bike "
                               "WHERE NOT IsDeleted";
    EXPECT_EQ(Ask(notDeleted), "");
    ASSERT_TRUE(db.Offers.ResetParking());
    // Cars and bikes each hold one removed row, and both would read "a1 a1". Resetting the parking
    // therefore brings back the row of just one of the two tables.
    EXPECT_EQ(Ask(notDeleted), "a1");
}

TEST_F(Offers, NothingDoneForALiveRowChangesAParkedRowOfTheSameVehicle)
{
    for (const TSearchEntryType type : VehicleCategories) {
        SCOPED_TRACE(type);
        TDataEntry parked = FullOffer(type, 1);
        parked.IsParked = true;
        parked.ID = *db.Offers.AddDataEntry(parked);
        // A live row restored with the parked row's id, as a list saved later than the file may name it.
        const TDataEntry live = parked;
        // With the last argument true a parked row does not count as a match. ValueOr(0) turns a
        // failed read into 0, which cannot be mistaken for the empty result expected here.
        EXPECT_EQ(db.Seen.RecordedID("a1", type, parked.ID, true).ValueOr(0), std::nullopt) << "A new row instead";
        EXPECT_EQ(db.Seen.RecordedID("a1", type, parked.ID).ValueOr(0), parked.ID) << "For the duplicate filter";
        EXPECT_FALSE(db.Offers.RemoveDataEntry(live.ID, type, TParkedRows::Spared)) << "Changes no row";
        EXPECT_FALSE(db.Offers.RemoveDataEntry(live, TParkedRows::Spared)) << "Changes no row";
        EXPECT_EQ(StoredOffer(db, type, parked.ID).value_or(TDataEntry()).IsParked, true);

        TDataEntry unparked = FullOffer(type, 1);
        unparked.IsParked = false;
        unparked.ID = *db.Offers.AddDataEntry(unparked);
        // The id asked for is still the parked row's, but the answer is the unparked row of the
        // same vehicle.
        EXPECT_EQ(db.Seen.RecordedID("a1", type, parked.ID, true).ValueOr(0), unparked.ID);
        ASSERT_TRUE(db.Offers.RemoveDataEntry(parked.ID, type, TParkedRows::Included)) << "From the watch list";
        EXPECT_EQ(StoredParkedCount(db, type), 0);
    }
}

TEST_F(Offers, TheWatchListIsNewestFirstAndLeavesOutWhatWasOnlySeen)
{
    // "x" has no marketplace and "y" is not parked, so neither is listed. The others are inserted
    // out of order to make the sorting visible.
    Run("INSERT INTO vurdata (IntID, date, seid, marketplace, IsParked) VALUES ('c', '2026-03-01', 5, 1, 1), "
        "('n', NULL, 5, 1, 1), ('b', '2026-03-02 08:00:00', 5, 1, 1), ('e', '', 5, 1, 1), "
        "('a', '2026-03-02 09:00:00', 6, 7, 1), ('x', '2026-03-03', 5, NULL, 1), ('y', '2026-03-03', 5, 1, 0)");
    const TDataEntries parked = *db.Offers.GetParkingEntries(sePKW);
    EXPECT_EQ(FeedIds(parked), "abcne") << "by the stored time, though read as days, and those without one last";
    // The row holds marketplace 7, which is read as none and does not keep the offer off the list.
    EXPECT_EQ(parked[0].Marketplace, mpNone);
    EXPECT_EQ(parked[0].Date, QDateTime({2026, 3, 2}, {0, 0}));
    // Without a date, whether empty or NULL: none, which is the zero date.
    EXPECT_EQ(parked[3].Date, QDateTime());
    EXPECT_EQ(parked[4].Date, QDateTime());
    EXPECT_EQ(db.Offers.GetDataEntry(parked[4].ID, sePKW)->value().Date, QDateTime());
    EXPECT_EQ(FeedIds(db.Offers.GetParkingEntries(sePKW, 5)), "bcne");
}

TEST_F(Offers, DatesReadAsDaysAndAParkedOfferWithoutUpdateIsDueAsIfADayOld)
{
    Run("INSERT INTO vurdata (IntID, date, lastupdate, marketplace, IsParked) VALUES "
        "('n', '2026-03-02 09:00:00', NULL, 1, 1), ('e', '2026-03-02 08:00:00', '', 1, 1), "
        "('t', '2026-03-02 07:00:00', '2026-03-09 10:15:00', 1, 1)");
    // The clock stands still between here and the reads, so the filled-in time can be compared
    // exactly.
    const QDateTime yesterday = clock.Now().addDays(-1);
    const TDataEntries parked = *db.Offers.GetParkingEntries(sePKW);
    ASSERT_EQ(FeedIds(parked), "net");
    EXPECT_EQ(parked[0].LastUpdate, yesterday);
    EXPECT_EQ(parked[1].LastUpdate, yesterday);
    EXPECT_EQ(parked[2].LastUpdate, QDateTime({2026, 3, 9}, {0, 0}));

    for (const std::optional<TDataEntry>& one :
         {*db.Offers.GetParkingEntry(parked[2].ID), *db.Offers.GetDataEntry(parked[2].ID, sePKW)}) {
        EXPECT_EQ(one->Date, QDateTime({2026, 3, 2}, {0, 0}));
        EXPECT_EQ(one->LastUpdate, QDateTime({2026, 3, 9}, {0, 0}));
    }
    // Filling in a missing update is done for the list alone; reading a single offer does not do
    // it.
    EXPECT_NE(db.Offers.GetParkingEntry(parked[0].ID)->value().LastUpdate, yesterday) << "read as it stands";
}

TEST_F(Offers, AWorkerCleansUpOldUnparkedOffers)
{
    for (const TSearchEntryType type : {sePKW, seBike}) {
        ASSERT_TRUE(db.Seen.AddIntID("old", type));
        ASSERT_TRUE(db.Seen.AddIntID("parked", type));
        Run("UPDATE " + OfferTable(type).Name() + " SET IsParked = 1 WHERE IntID = 'parked'");
    }
    const auto knownAfter = [&](std::chrono::seconds span) {
        clock.Advance(span);
        // The worker opens a connection of its own in its own thread. It is joined before the
        // window's connection looks, so the clean-up is complete by then.
        std::jthread([&] {
            TDBHandling worker(db.DBPath, clock);
            EXPECT_TRUE(worker.Offers.DeleteOldData() && worker.DB.Vacuum() && worker.DB.CheckIntegrety());
        }).join();
        return std::pair(db.Seen.EntryAlreadyExists("old", sePKW), db.Seen.EntryAlreadyExists("old", seBike));
    };
    // The spans add up. Cars are kept through 48 hours and gone a second later; bikes are kept
    // through 48 h + 1 s + 288 h - 1 s = 336 hours, which is 14 days, and gone a second after
    // that. Parked rows outlast both limits.
    EXPECT_EQ(knownAfter(48h), std::pair(true, true));
    EXPECT_EQ(knownAfter(1s), std::pair(false, true));
    EXPECT_EQ(knownAfter(288h - 1s), std::pair(false, true));
    EXPECT_EQ(knownAfter(1s), std::pair(false, false));
    EXPECT_EQ(Ask("SELECT IntID FROM vurdata UNION ALL SELECT IntID FROM vurdata_bike"), "parked parked");
}

TEST_F(Offers, TheDuplicateCheckFollowsOtherConnectionsUpdatesAndRollbacks)
{
    EXPECT_FALSE(db.Seen.EntryAlreadyExists("a", sePKW));
    // The row comes from a second connection, which closes at the end of the statement, so the
    // first one has to notice a change it did not make. Added as an auction, it is found as a car.
    const int id = *TDBHandling(db.DBPath, clock).Seen.AddIntID("a", seEasyautosale);
    EXPECT_TRUE(db.Seen.EntryAlreadyExists(" a ", sePKW));
    EXPECT_FALSE(db.Seen.EntryAlreadyExists("A", sePKW));
    EXPECT_FALSE(db.Seen.EntryAlreadyExists("a", seBike));

    ASSERT_TRUE(db.Offers.UpdateDataEntry({.ID = id, .IntID = "b"}));
    EXPECT_FALSE(db.Seen.EntryAlreadyExists("a", sePKW));
    EXPECT_TRUE(db.Seen.EntryAlreadyExists("b", sePKW));

    // Returning an error rolls the transaction back. Inside it the new id is already known.
    EXPECT_FALSE(db.Transaction([&] {
        EXPECT_TRUE(db.Seen.AddIntID("undone", sePKW) && db.Seen.EntryAlreadyExists("undone", sePKW));
        return TError{"gave up"};
    }));
    // Another add follows before the check, so that "undone" must not come back along with the new
    // row.
    ASSERT_TRUE(db.Seen.AddIntID("c", sePKW));
    EXPECT_FALSE(db.Seen.EntryAlreadyExists("undone", sePKW));
    EXPECT_TRUE(db.Seen.EntryAlreadyExists("c", sePKW));
}
