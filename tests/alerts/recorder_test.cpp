#include "data_module_fixture.h"
#include "db/table.h"
#include "support/next_answer.h"
#include "support/stored/stored.h"

namespace {

/// Another program that holds the database while offers arrive.
class TLockingProcess
{
public:
    TLockingProcess(const QString& path, const IClock& clock) : fDB(path, clock)
    {
        EXPECT_EQ(fDB.DB.Exec("BEGIN EXCLUSIVE"), 0);
    }
    void Release() { EXPECT_EQ(fDB.DB.Exec("COMMIT"), 0); }

private:
    TDBHandling fDB;
};

class Recorder : public TDataModuleTest
{
protected:
    static TDataEntries Offers(TSearchEntryType type, int first, int count)
    {
        TDataEntries offers;
        for (int number = first; number < first + count; ++number)
            offers << SampleOffer(type, number);
        return offers;
    }

    /// Lets a second pass at a time, until the rows of the offer's feed id read so. The next second passes only once
    /// the recorder has answered, so that the test's own reads never meet its writes, which would wait for no lock.
    bool IsStoredInTime(const TDataEntry& offer, const QStringList& parkedAndDeleted)
    {
        for (int second = 0; second < 30; ++second) {
            Clock.Advance(1s);
            WaitUntilRecorded();
            if (Stored(offer) == parkedAndDeleted)
                return true;
        }
        return false;
    }

    /// "IsParked" and "IsDeleted" of each stored row of a feed id, oldest first.
    QStringList Stored(const TDataEntry& offer)
    {
        QStringList parkedAndDeleted;
        DB.DB.GetResultsAsStrings("SELECT IsParked || IsDeleted FROM " + OfferTable(offer.Type).Name() +
                                      " WHERE IntID = ? ORDER BY id",
                                  parkedAndDeleted, {offer.IntID});
        return parkedAndDeleted;
    }

    /// Lets the recorder try again until every live row has the id of its stored row.
    void ExpectAllRecorded()
    {
        const auto allRecorded = [this] {
            Clock.Advance(1s);
            return std::ranges::none_of(VehicleCategories, [this](TSearchEntryType type) {
                return std::ranges::any_of(Cars(type).Rows(), [](const TRowHandle& row) { return row->ID() == 0; });
            });
        };
        ASSERT_TRUE(WaitUntil(allRecorded));
        for (const TSearchEntryType type : VehicleCategories) {
            for (const TRowHandle& row : Cars(type).Rows())
                EXPECT_EQ(StoredOffer(DB, type, row->ID())->IntID, row->CarsData.IntID);
        }
    }
};

TEST_F(Recorder, ALockThatEndsBeforeTheQuitOrOutlastsItLeavesEveryOfferListedOnceAfterARestart)
{
    for (const bool dropsRepeats : {false, true}) {
        for (const bool outlastsQuit : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "filter " << dropsRepeats << ", lock outlasts the quit " << outlastsQuit);
            Settings.Set(&TProperties::EnableDuplicateFilter, dropsRepeats);
            RestoreLists();
            const TDataEntries offers = Offers(seTumbril, 10 * (2 * dropsRepeats + outlastsQuit), 3);

            TLockingProcess otherProcess(DB.DBPath, Clock);
            Deliver(offers);
            ASSERT_EQ(Cars(seTumbril).Count(), 3);
            // The quit comes before the next try.
            if (!outlastsQuit) {
                DM->Removal.DeleteRows(Cars(seTumbril), {Cars(seTumbril).FindNodeByIntID(offers[0].IntID)},
                                       TStoredRow::Marked);
                otherProcess.Release();
            }
            Shutdown(TListSaving::Quietly);
            if (outlastsQuit)
                otherProcess.Release();

            Restart();
            RestoreLists();
            WaitUntilRecorded();
            ExpectAllRecorded();
            const TDataEntries kept = outlastsQuit ? offers : offers.mid(1);
            EXPECT_EQ(Cars(seTumbril).Count(), kept.size());
            for (const TDataEntry& offer : kept)
                EXPECT_EQ(Stored(offer), QStringList{"00"}) << offer.IntID;
            if (!outlastsQuit) {
                EXPECT_EQ(Stored(offers[0]), QStringList{"01"});
            }

            if (dropsRepeats) {
                // The feed begins again with the latest offers.
                Deliver(offers);
                EXPECT_EQ(Cars(seTumbril).Count(), kept.size());
            }
            Cars(seTumbril).Clear();
        }
    }
}

TEST_F(Recorder, ADeletedRowIsRecordedAsDeletedAlsoWhenItsListingIsParkedUnderAnotherFeedId)
{
    for (const bool dropsRepeats : {false, true}) {
        SCOPED_TRACE(dropsRepeats);
        Settings.Set(&TProperties::EnableDuplicateFilter, dropsRepeats);
        const TDataEntry parked = SampleOffer(sePKW, dropsRepeats ? 20 : 30);
        Deliver({parked});
        ASSERT_TRUE(DM->Parking.Park({Cars().FindNodeByIntID(parked.IntID)}, {}));

        // The same listing comes again under a feed id of its own while a lock holds it back.
        TDataEntry again = parked;
        again.IntID += "-again";
        TLockingProcess otherProcess(DB.DBPath, Clock);
        Deliver({again});
        const TRowHandle row = Cars().FindNodeByIntID(again.IntID);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->ID(), 0);
        DM->Removal.DeleteRows(Cars(), {row}, TStoredRow::Removed);
        otherProcess.Release();

        ASSERT_TRUE(IsStoredInTime(again, {"01"})) << Stored(again).join(' ');
        EXPECT_EQ(Stored(parked), QStringList{"10"});
        if (dropsRepeats) {
            Deliver({again});
            EXPECT_EQ(Cars().Count(), 0);
        }
    }
}

TEST_F(Recorder, DeletingARowWhoseIdWaitsSaysNothingAndIsStoredAfterTheLock)
{
    for (const bool dropsRepeats : {false, true}) {
        SCOPED_TRACE(dropsRepeats);
        Settings.Set(&TProperties::EnableDuplicateFilter, dropsRepeats);
        const TDataEntry offer = SampleOffer(seCamper, dropsRepeats ? 1 : 0);
        TLockingProcess otherProcess(DB.DBPath, Clock);
        Deliver({offer});
        const TSignalCount failures(&DM->Removal, &TVehicleRemoval::WriteFailed);
        DM->Removal.DeleteRows(Cars(seCamper), Cars(seCamper).Rows(), TStoredRow::Marked);
        DeliverPendingEvents();
        EXPECT_EQ(failures.Count, 0);
        EXPECT_FALSE(VisibleWindow<QMessageBox>());
        EXPECT_EQ(Cars(seCamper).Count(), 0);
        otherProcess.Release();

        ASSERT_TRUE(IsStoredInTime(offer, {"01"})) << Stored(offer).join(' ');
    }
}

TEST_F(Recorder, EachFailureIsSaidOnceWhileItLastsAndAgainOnceAnotherBeginsAfterIt)
{
    RestoreLists();
    QStringList said;
    // The rounds that the recorder tries again, each a second apart, until the boxes say that many.
    const auto saysAfterRounds = [&](qsizetype count) {
        for (int round = 0; round < 8; ++round) {
            Clock.Advance(1s);
            WaitUntilRecorded();
            DeliverPendingEvents();
            while (auto* box = VisibleWindow<QMessageBox>()) {
                said << box->text();
                box->close();
            }
        }
        return said.size() == count;
    };
    const auto lock = std::make_unique<TLockingProcess>(DB.DBPath, Clock);
    Deliver(Offers(seBike, 0, 2));
    EXPECT_TRUE(saysAfterRounds(1)) << said.join("\n---\n");
    lock->Release();
    ASSERT_TRUE(saysAfterRounds(1)) << said.join("\n---\n");

    // Once a round got through, the next failure is another one, and is said.
    BreakDatabase();
    Deliver(Offers(seBike, 2, 2));
    EXPECT_TRUE(saysAfterRounds(2)) << said.join("\n---\n");
    EXPECT_TRUE(said.last().contains("refused")) << said.last();

    // Two failures that take turns, with no round through between them, are each said once.
    for (int turn = 0; turn < 2; ++turn) {
        auto again = std::make_unique<TLockingProcess>(DB.DBPath, Clock);
        Deliver(Offers(seBike, 4 + turn, 1));
        EXPECT_TRUE(saysAfterRounds(3)) << turn << "\n" << said.join("\n---\n");
        again->Release();
        EXPECT_TRUE(saysAfterRounds(3)) << turn << "\n" << said.join("\n---\n");
    }
}

TEST_F(Recorder, ARoundThatFailedJustBeforeTheQuitGivesItsRowsTheirIdsBeforeTheListsAreSaved)
{
    Settings.Set(&TProperties::EnableDuplicateFilter, true);
    RestoreLists();
    const TDataEntries offers = Offers(seTruckBig, 0, 2);
    auto otherProcess = std::make_optional<TLockingProcess>(DB.DBPath, Clock);
    // The round fails under the lock, and the quit comes before its answer.
    const TSignalCount done(DM.get(), &TDMMain::ShutdownDone);
    TBeforeTheNextAnswer quit;
    quit.Arm([&] {
        DM->Shutdown(TListSaving::Quietly);
        otherProcess->Release();
    });
    for (const TDataEntry& offer : offers)
        DM->Intake.NewDataEntry(offer, {});
    DM->Intake.CountNotify({2, 2, seTruckBig});
    ASSERT_TRUE(done.Reaches(1));
    otherProcess.reset();
    for (const TRowHandle& row : Cars(seTruckBig).Rows())
        EXPECT_GT(row->ID(), 0) << "Saved with its id";

    Restart();
    RestoreLists();
    WaitUntilRecorded();
    EXPECT_EQ(Cars(seTruckBig).Count(), 2);
    ExpectAllRecorded();
    for (const TDataEntry& offer : offers)
        EXPECT_EQ(Stored(offer), QStringList{"00"}) << "Stored once: " << offer.IntID.toStdString();
}

TEST_F(Recorder, ARestoredRowTakesTheIdThatTheFileHasForItsFeedId)
{
    RestoreLists();
    const TDataEntries offers = Offers(seTrailer, 0, 2);
    {
        // Saved while the lock kept the ids out, recorded after, and then the program is killed.
        TLockingProcess otherProcess(DB.DBPath, Clock);
        Deliver(offers);
        bool saved = false;
        DM->SavedLists.SaveVehicles(true, Window.get(),
                                    [&](const TStatus& status) { saved = static_cast<bool>(status); });
        ASSERT_TRUE(WaitUntil([&] { return saved; }));
        otherProcess.Release();
    }
    ExpectAllRecorded();
    Restart();
    RestoreLists();
    WaitUntilRecorded();
    ExpectAllRecorded();
    for (const TDataEntry& offer : offers)
        EXPECT_EQ(Stored(offer), QStringList{"00"}) << "Stored once: " << offer.IntID.toStdString();
}

} // namespace
