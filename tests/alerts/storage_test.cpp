#include "alerts/storage/thumbnail.h"
#include "base/dates.h"
#include "data_module_fixture.h"
#include "db/db_backup.h"
#include "platform/file_identity.h"
#include "support/file_steps/file_steps.h"
#include "support/stored/stored.h"
#include "ui/task_dialog.h"

#include <QBuffer>

namespace {

// White is what lets the fitting test tell the picture from the bars: it looks for pixels that are
// not black.
QByteArray WhitePicture(QSize size, const char* format = "jpeg")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QBuffer buffer;
    image.save(&buffer, format);
    return buffer.data();
}

TEST(Thumbnail, FitsThePictureBetweenBlackBars)
{
    // Source size, then the left, top, width and height it should fill in the 102 x 70 thumbnail.
    // 800 x 600 is bound by the height: 800 * 70 / 600 gives 93 across, and (102 - 93) / 2 leaves
    // 4 at the left. 1024 x 512 is bound by the width and becomes 51 high, 9 from the top. 10 x 10
    // is enlarged to 70 x 70. 2000 x 1 would shrink to less than a pixel in height and is kept at
    // 1.
    const std::pair<QSize, QRect> cases[] = {
        {{800, 600}, {4, 0, 93, 70}}, {{1024, 512}, {0, 9, 102, 51}}, {{102, 70}, {0, 0, 102, 70}},
        {{10, 10}, {16, 0, 70, 70}},  {{2000, 1}, {0, 34, 102, 1}},
    };
    for (const auto& [size, expected] : cases) {
        const QByteArray file = MakeThumbnail(WhitePicture(size));
        // Size and leading bytes are the same for all five cases, so they depend on the
        // thumbnail's fixed format and not on the picture put in. A wrong size ends the test here,
        // before the pixels are read.
        ASSERT_EQ(file.size(), 28614);
        EXPECT_EQ(file.left(38).toHex(), "424dc66f0000000000003600000028000000"
                                         "66000000baffffff0100200000000000906f0000");
        const QImage image = QImage::fromData(file);
        QRect drawn;
        // Rows are walked as one run of numbers: pixel 103 is column 1 of row 1. Uniting the
        // single pixels gives the smallest rectangle around all that is not black, so a stray
        // light pixel in a bar would widen it and fail the comparison.
        for (int pixel = 0; pixel < 102 * 70; ++pixel) {
            if (image.pixel(pixel % 102, pixel / 102) != qRgb(0, 0, 0))
                drawn |= QRect(pixel % 102, pixel / 102, 1, 1);
        }
        EXPECT_EQ(drawn, expected) << size.width();
    }
}

TEST(Thumbnail, TakesOnlyWholeJpegPictures)
{
    // Four inputs that must give an empty result: a sound picture in another format, a JPEG that
    // lacks its last 200 bytes, nothing at all, and a web page that holds FF D9, the marker that
    // ends a JPEG. The last one shows that finding the marker somewhere is not enough.
    for (const QByteArray& bad : {WhitePicture({80, 60}, "png"), SamplePicture().chopped(200), QByteArray(),
                                  QByteArray("<html>\xFF\xD9</html>")})
        EXPECT_TRUE(MakeThumbnail(bad).isEmpty());
}

// Turns the callbacks of the data module into calls that wait, so that the tests below read from
// top to bottom.
class Storage : public TDataModuleTest
{
protected:
    // Gives an answer for paths that start with /photo, which is how the addresses made by
    // WithPhoto begin. A test that wants a picture to hang stalls its path itself.
    Storage() { StandIn.Answer("/photo", 200, SamplePicture()); }

    // The same number stands for the same offer: the tests call this again to ask for an IntID
    // instead of keeping the first entry. Parked or not makes no difference to that.
    TDataEntry WithPhoto(int number, bool isParked = false)
    {
        TDataEntry offer = SampleOffer(sePKW, number);
        offer.PicURL = StandIn.Http(QString("/photo%1").arg(number));
        offer.IsParked = isParked;
        return offer;
    }

    // True is an auto-save, false a full save. The callback writes into a variable of this call,
    // so the call has to stay here until the outcome is in.
    TStatus Save(bool autoSave)
    {
        std::optional<TStatus> status;
        DM->SavedLists.SaveVehicles(autoSave, Window.get(), [&](const TStatus& outcome) { status = outcome; });
        EXPECT_TRUE(WaitUntil([&] { return status.has_value(); }));
        return *status;
    }

    // AfterWork calls back when the maintenance asked for before is through. Tests need this
    // between starting a backup and reading LastBackup or the backup files, or they would see the
    // state from before.
    void FinishMaintenance()
    {
        bool isDone = false;
        DM->Maintenance.AfterWork(Window.get(), [&] { isDone = true; });
        EXPECT_TRUE(WaitUntil([&] { return isDone; }));
    }

    // The picture is put on the row some time after the row exists, so this polls the row until it
    // is there. False means that it did not come within the wait.
    static bool GetsPicture(const TRowHandle& row)
    {
        return WaitUntil([&] { return row->CarsData.HasPicture(); });
    }
    // The name in the cache comes from the IntID alone, so a fresh entry from WithPhoto will do
    // for the question.
    bool IsCached(const TDataEntry& offer) { return DM->FileCache.Exists(PictureCacheName(offer.IntID)); }
    // Lists files and leaves out folders. The tests that block a save with a folder called
    // 4.dat.new rely on this: the obstacle does not show up among the saved files.
    QStringList SavedFiles() const { return QDir(Folders.GetVURVehiclesDir()).entryList(QDir::Files); }
};

TEST_F(Storage, PicturesReachTheRowsThatAreLeftAndOnlyParkedOnesTheCache)
{
    StandIn.Resume();
    // Picture 0 hangs while both offers arrive. The row taken away next is the one that waits for
    // it, and the row that is left must still get its own picture.
    StandIn.Stall("/photo0");
    StandIn.Answer("/photo", 200, SamplePicture());
    DeliverAndAnnounce({WithPhoto(0), WithPhoto(1)});
    Cars().DeleteNode(Cars().Rows().back());
    EXPECT_TRUE(GetsPicture(Cars().Rows().front()));
    // The picture reached the row but not the cache, since this offer is not parked. The parked
    // one below is the counterpart.
    EXPECT_FALSE(IsCached(WithPhoto(1)));

    TVURDataList& parked = Window->ParkingList(sePKW);
    const TRowHandle row = parked.AddDataEntry(WithPhoto(2, true));
    // Adding an entry to the list directly starts no download in this test, so the signal that
    // asks for one is sent by hand.
    emit parked.OnDownloadPicture(row, row->CarsData.PicURL);
    EXPECT_TRUE(GetsPicture(row));
    EXPECT_TRUE(IsCached(WithPhoto(2)));
}

TEST_F(Storage, MissedCarsWaitingForTheirPicturesHoldUpNoNewOffer)
{
    // Twenty requests that get no answer stand for a long queue. If new offers had to wait behind
    // them, picture 30 below would not arrive before the stall is lifted.
    StandIn.Stall("/missed");
    TDataEntries missed;
    for (int number = 1; number <= 20; ++number) {
        TDataEntry offer = SampleOffer(sePKW, number);
        offer.ID = -number;
        offer.PicURL = StandIn.Http(QString("/missed%1").arg(number));
        missed << offer;
    }
    DeliverAndAnnounce(missed);
    // At least one of the stalled requests must have reached the server before the new offer
    // comes, or the test would pass without any queue.
    ASSERT_TRUE(WaitUntil([&] { return !StandIn.Received("/missed").empty(); }));

    DeliverAndAnnounce({WithPhoto(30)});
    EXPECT_TRUE(GetsPicture(Cars().FindNodeByIntID(WithPhoto(30).IntID)));
    StandIn.Resume();
}

TEST_F(Storage, ListsComeBackOnceWithTheirPictures)
{
    RestoreLists();
    TDataEntry car = WithPhoto(0);
    // A picture of its own, set before delivery, so that the one found after the restart can be
    // compared byte for byte.
    car.Picture = MakeThumbnail(SamplePicture(3));
    Deliver({car});
    for (const TSearchEntryType type : VehicleCategories)
        Deliver({SampleOffer(type, 1), SampleOffer(type, 2)});
    const QStringList cars = IntIDs(Cars());
    Shutdown(TListSaving::InFull);

    Settings.Set(&TProperties::CarsDefaultView, 1);
    // Changed between the quit and the restart, so the new run starts with it. With autoloading
    // off, the picture below has to come from what the quit saved.
    Settings.Set(&TProperties::AutoloadPictures, false);
    Restart();
    RestoreLists();
    EXPECT_EQ(IntIDs(Cars()), cars);
    // The car with the picture, and two offers for each of eight categories: 1 + 2 * 8 = 17.
    EXPECT_EQ(DM->Lists.GetCurrentCarsCount(), 17);
    EXPECT_EQ(Cars(seBike).ViewMode(), vmVURTable);
    ASSERT_TRUE(GetsPicture(Cars().Rows().back()));
    EXPECT_EQ(Cars().Rows().back()->CarsData.Picture, car.Picture);
    // Restoring uses the files up. That is the "once": a further start finds nothing here that it
    // could add a second time.
    EXPECT_EQ(SavedFiles(), QStringList());
}

TEST_F(Storage, PicturesAreKeptNeitherByAnAutoSaveNorForALongList)
{
    RestoreLists();
    // One more than a list may have for its pictures to be kept. The full save right below must
    // store the list but leave the picture out.
    TDataEntries offers = SampleOffers(sePKW, 2001);
    offers[0].Picture = "a picture";
    Cars().AddDataEntries(offers);
    EXPECT_TRUE(Save(false));
    // Brings the list down to 2000, where a full save does keep pictures. The auto-save comes
    // first, so the check after it covers both reasons for leaving the picture out.
    Cars().DeleteNode(Cars().Rows().back());
    EXPECT_TRUE(Save(true));
    EXPECT_FALSE(IsCached(offers[0]));
    EXPECT_TRUE(Save(false));
    EXPECT_TRUE(IsCached(offers[0]));
}

TEST_F(Storage, AFailedSaveAtTheQuitLeavesAllOldFilesAndAsksUntilTheListsAreSavedOrGivenUp)
{
    RestoreLists();
    Deliver({SampleOffer()});
    // Puts a first set of files in place. The failed saves below are measured against their names
    // and against the content of 1.dat.
    EXPECT_TRUE(Save(true));
    const QStringList files = SavedFiles();
    const QByteArray cars = Folder.Read("saved/1.dat");

    Deliver({SampleOffer(sePKW, 1)});
    // The save writes 4.dat.new, and a folder of that name cannot be written as a file. This fails
    // one list while the others could be saved, which is the case that could leave old and new
    // files mixed.
    QDir().mkpath(Folder.Path("saved/4.dat.new"));
    const TSignalCount settled(DM.get(), &TDMMain::ListsSettled);
    const TSignalCount done(DM.get(), &TDMMain::ShutdownDone);
    DM->Shutdown(TListSaving::InFull);
    // Two failures in a row, each answered in another way. Both answers must lead to a new attempt
    // and so to a new question, and neither may end the quit.
    for (int round = 0; round < 2; ++round) {
        const QPointer<TTaskDialog> question = WaitForWindow<TTaskDialog>();
        EXPECT_TRUE(VisibleTexts(question).contains(Translation.GetMSG(Msg::ListsNotSaved)));
        EXPECT_TRUE(VisibleTexts(question).contains("4.dat.new"));
        // While the question is open the quit has got nowhere: the lists do not count as settled,
        // and the shutdown is not done.
        EXPECT_EQ(settled.Count + done.Count, 0);
        EXPECT_EQ(SavedFiles(), files);
        // The car list has changed since the auto-save and could be written, yet its old file must
        // stay as it was because another list failed.
        EXPECT_EQ(Folder.Read("saved/1.dat"), cars);
        // Once as it is, and once closed, which loses nothing either.
        if (round == 0)
            ClickButton(question, "Erneut versuchen");
        else
            question->reject();
        // The pointer turns null when the dialog is destroyed. Without this wait, the next search
        // for a window could find the old question again.
        EXPECT_TRUE(WaitUntil([&] { return !question; }));
    }

    auto* last = WaitForWindow<TTaskDialog>();
    // The obstacle goes while the third question is open, so the attempt started by the button is
    // the first that can succeed.
    ASSERT_TRUE(QDir(Folder.Path("saved/4.dat.new")).removeRecursively());
    ClickButton(last, "Erneut versuchen");
    EXPECT_TRUE(done.Reaches(1));
    EXPECT_EQ(settled.Count, 1);
    Restart();
    RestoreLists();
    // The offer from the auto-save and the one delivered after it: the last attempt saved the
    // present list, not the earlier one.
    EXPECT_EQ(Cars().Count(), 2);
}

TEST_F(Storage, AQuitWithoutTheListsOrAnEndOfTheSessionDuringTheQuestionWaitsForNobody)
{
    for (const bool isSessionEnding : {false, true}) {
        RestoreLists();
        // Another offer in each round, so that the list has something new to save the second time
        // as well.
        Deliver({SampleOffer(sePKW, isSessionEnding ? 1 : 0)});
        QDir().mkpath(Folder.Path("saved/4.dat.new"));
        const TSignalCount done(DM.get(), &TDMMain::ShutdownDone);
        // Called on the data module directly, because the question has to be answered while the
        // quit is still under way.
        DM->Shutdown(TListSaving::InFull);
        auto* question = WaitForWindow<TTaskDialog>();
        if (isSessionEnding)
            emit Platform.Events().SessionEnding();
        else
            ClickButton(question, "Ohne die Fahrzeuglisten beenden");
        EXPECT_TRUE(done.Reaches(1));
        // The question must close by itself when the session ends, since nobody clicks it in that
        // round.
        EXPECT_FALSE(VisibleWindow<TTaskDialog>());
        // The session's end tries once more, and a failure there is left where the desktop keeps it.
        ASSERT_EQ(Platform.Notifier().Shown.size(), isSessionEnding ? 1 : 0);
        if (isSessionEnding) {
            EXPECT_TRUE(Platform.Notifier().Shown.first().Body.contains("4.dat.new"));
        }
        // Cleared before the restart, so that the next round begins without an obstacle and puts
        // up its own.
        ASSERT_TRUE(QDir(Folder.Path("saved/4.dat.new")).removeRecursively());
        Restart();
    }
}

TEST_F(Storage, ClosingDuringTheStartKeepsWhatWasNotRestored)
{
    RestoreLists();
    Deliver({SampleOffer()});
    Shutdown(TListSaving::InFull);

    Restart();
    // Starts a restore and quits before its outcome can be delivered. The callback fails the test
    // if it is called after all.
    DM->SavedLists.RestoreVehicles(sePKW, Window.get(), [](const TStatus&) { FAIL(); });
    Shutdown(TListSaving::InFull);
    EXPECT_TRUE(Properties().SoundEnabledAtExit);
    Restart();
    RestoreLists();
    // The interrupted restore had not taken the list over, so the quit must not replace the saved
    // file with an empty list.
    EXPECT_EQ(Cars().Count(), 1);
}

TEST_F(Storage, AFileThatIsNoListIsReported)
{
    Folder.Write("saved/3.dat", "something else altogether");
    std::optional<TStatus> status;
    DM->SavedLists.RestoreVehicles(seTruckSmall, Window.get(), [&](const TStatus& outcome) { status = outcome; });
    ASSERT_TRUE(WaitUntil([&] { return status.has_value(); }));
    EXPECT_FALSE(*status);
    // The unreadable file is gone from the folder after the report, so a later start does not
    // stumble over it again.
    EXPECT_EQ(SavedFiles(), QStringList());
}

TEST_F(Storage, TheStartChecksAndCleansTheDatabaseAndFillsTheWatchLists)
{
    const int stale = *DB.Seen.AddIntID("stale", sePKW);
    Clock.Advance(1s);
    // Dates back what is in the table so far. The parked offer is added afterwards and keeps its
    // own date, so cleaning has to remove the first and leave the second.
    DB.DB.Exec("UPDATE vurdata SET date = '2020-01-01 00:00:00'");
    TDataEntry parked = WithPhoto(0, true);
    // Marked as deleted on purpose: a parked offer must come back on the watch list with this mark
    // taken off.
    parked.IsDeleted = true;
    EXPECT_TRUE(DB.Offers.AddDataEntry(parked));
    Settings.Set(&TProperties::TempData, true);

    QList<bool> outcomes;
    // Check, cleaning and restoring are started one after the other without waiting, as they may
    // overlap at a start. Each adds one entry to the outcomes, so three entries mean that all have
    // reported.
    DM->Maintenance.CheckIntegrety(Window.get(), [&](bool isSound) { outcomes << isSound; });
    DM->Maintenance.Clean(Window.get(), [&] { outcomes << !Properties().TempData; });
    DM->SavedLists.RestoreParking(sePKW, Window.get(), [&](const TStatus& status) { outcomes << bool(status); });
    ASSERT_TRUE(WaitUntil([&] { return outcomes.size() == 3; }));
    EXPECT_EQ(outcomes, QList({true, true, true}));
    EXPECT_FALSE(StoredOffer(DB, sePKW, stale));
    const TRowHandle row = Window->ParkingList(sePKW).FindNodeByIntID(parked.IntID);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->CarsData.IsDeleted);
    EXPECT_TRUE(GetsPicture(row));
}

TEST_F(Storage, AWatchListThatCannotBeReadIsReadAgainUntilItIs)
{
    EXPECT_TRUE(DB.Offers.AddDataEntry(WithPhoto(0, true)));
    // With the table under another name, reading the watch list fails while the database itself
    // stays sound. Exec returns a negative number on failure, so 0 changed rows is fine.
    ASSERT_GE(DB.DB.Exec("ALTER TABLE vurdata RENAME TO elsewhere"), 0);
    QList<bool> outcomes;
    DM->SavedLists.RestoreParking(sePKW, Window.get(), [&](const TStatus& status) { outcomes << bool(status); });
    ASSERT_TRUE(WaitUntil([&] { return !outcomes.isEmpty(); }));
    Clock.Advance(3s);

    ASSERT_GE(DB.DB.Exec("ALTER TABLE elsewhere RENAME TO vurdata"), 0);
    // The clock moves on with each poll, because the repeated reading waits for time on this clock
    // and not for real time.
    EXPECT_TRUE(WaitUntil([this] {
        Clock.Advance(1s);
        return Window->ParkingList(sePKW).Count() == 1;
    }));
    // The caller hears of the first failure and of nothing later: the repeat that succeeds fills
    // the list without a second call.
    EXPECT_EQ(outcomes, QList({false}));
}

TEST_F(Storage, ABackupIsDueAfterADayAndCountsOnlyWhenItSucceeded)
{
    const auto backsUp = [this](int ageAtTick) {
        // The clock moves 900 seconds before the check, so that much is added to make the age
        // right at the tick. For 86,400 the stamp lies 85,500 seconds back now, and exactly a day
        // back when maintenance looks.
        const qint64 last = LocalClockToUnix(Clock.Now()) + 900 - ageAtTick;
        Settings.Set(&TProperties::LastBackup, last);
        Clock.Advance(15min);
        FinishMaintenance();
        return Properties().LastBackup != last;
    };
    EXPECT_FALSE(backsUp(86'399));
    EXPECT_TRUE(backsUp(86'400));
    EXPECT_FALSE(Folder.Read("backup/backup.vdb").isEmpty());

    // A file where the folder should be makes the backup fail. It is due, but the stamp must not
    // move, or the next attempt would wait a whole day.
    QDir(Folder.Path("backup")).removeRecursively();
    Folder.Write("backup", "in the way");
    EXPECT_FALSE(backsUp(86'400));
}

/// The file as a rotation's plan names it: its device, its node and the moment it was made.
QString FileId(const QString& file)
{
    const TFileIdentity identity = TFileIdentity::Of(file);
    return QString("%1:%2:%3").arg(identity.Device).arg(identity.Node).arg(identity.MadeNs);
}

TEST_F(Storage, ABackupIsDueAtOnceAfterAQuitStampedWithTheClockAheadOrBehind)
{
    const std::pair<const char*, qint64> clocks[] = {{"a day ahead", 86'400},
                                                     {"a week ahead", 7 * 86'400},
                                                     {"a year ahead", 365 * 86'400},
                                                     {"a day behind", -86'400}};
    for (const auto& [clock, offSeconds] : clocks) {
        SCOPED_TRACE(clock);
        // The last backup, an hour ago, was stamped while the clock stood off; it has been put right since.
        const qint64 stamp = LocalClockToUnix(Clock.Now()) - 3600 + offSeconds;
        // For "a day ahead" the stamp lies 86,400 - 3,600 = 82,800 seconds in the future, and
        // still 81,900 at the tick. Measured simply by age, no backup would be due until the clock
        // had caught up and a day more had passed.
        Settings.Set(&TProperties::LastBackup, stamp);
        Clock.Advance(15min);
        FinishMaintenance();
        EXPECT_EQ(Properties().LastBackup, LocalClockToUnix(Clock.Now())) << "Made at the next look";
    }
    // Only a stamp ahead by more than a correction of the clock counts as long ago.
    const qint64 stamp = LocalClockToUnix(Clock.Now()) + 900 + 30;
    // At the tick this stamp is 30 seconds ahead, which passes for a small correction of the
    // clock. It counts as recent, so no backup is made and the stamp stays.
    Settings.Set(&TProperties::LastBackup, stamp);
    Clock.Advance(15min);
    FinishMaintenance();
    EXPECT_EQ(Properties().LastBackup, stamp);
}

TEST_F(Storage, ABackupThatFailsIsSaidOnceWhileItFailsForEachReason)
{
    // Used directly to fill both places, backup.vdb with the older and backup2.vdb with the newer,
    // so that there is something the failures below could lose.
    const TDBBackup backup(Folders.GetVURDBFile(), Folders.GetVURBackupDir());
    ASSERT_TRUE(backup.MakeDBBackup());
    ASSERT_TRUE(backup.MakeDBBackup());
    // Makes one attempt and returns what the message box said, or an empty string if none came up.
    // The clock moves a second so that a new LastBackup differs from the one before.
    const auto tryBackup = [this] {
        Clock.Advance(1s);
        DM->Maintenance.MakeDBBackup(0s);
        FinishMaintenance();
        return VisibleWindow<QMessageBox>() ? AnswerMessageBox() : QString();
    };
    // A plan of renames that something else wrote, which cannot be set aside, then can.
    Folder.Write("backup/rotation.plan", "no plan");
    {
        // Makes the first step on the plan's file fail, for this block only. The backup then fails
        // and names the place it wanted to move the plan to; the next attempt can move it.
        const TFailedStep failure(1, {"rotation"});
        const QString said = tryBackup();
        EXPECT_TRUE(said.startsWith(Translation.GetMSG(Msg::BackupFailed)) && said.contains("rotation-not-followed"))
            << qPrintable(said);
    }
    EXPECT_TRUE(tryBackup().startsWith(Translation.GetMSG(Msg::BackupPlanSetAside)));
    EXPECT_EQ(tryBackup(), "");

    // A folder under the name of a backup's log, and a full disk.
    const QString folderInTheWay = Folder.Path("backup/backup2.vdb-wal");
    ASSERT_TRUE(QDir().mkdir(folderInTheWay));
    DM->Maintenance.MakeDBBackup(0s);
    FinishMaintenance();
    SaveScreenshot(WaitForWindow<QMessageBox>(), "backup_failed");
    const QString said = AnswerMessageBox();
    EXPECT_TRUE(said.startsWith(Translation.GetMSG(Msg::BackupFailed))) << qPrintable(said);
    EXPECT_TRUE(said.contains(folderInTheWay + ": " + Translation.GetMSG(Msg::NoFileToMove))) << qPrintable(said);
    EXPECT_TRUE(said.contains("ist keine Datei")) << "In the dealer's language: " << qPrintable(said);
    EXPECT_EQ(tryBackup(), "") << "Said once while it fails";

    ASSERT_TRUE(QDir().rmdir(folderInTheWay));
    // A full disk is another reason than the folder, so it is said although backups were failing
    // already. The second attempt fails for the same reason and stays quiet.
    for (const bool isSaid : {true, false}) {
        const TFullDisk full(Folder.Path("backup"));
        const QString failure = tryBackup();
        EXPECT_EQ(!failure.isEmpty(), isSaid) << qPrintable(failure);
        // In the dealer's language, not the system's or the engine's.
        if (isSaid) {
            EXPECT_TRUE(failure.contains(Translation.GetMSG(Msg::DiskFull)) ||
                        failure.contains(Translation.GetMSG(Msg::DatabaseOrDiskFull)))
                << qPrintable(failure);
        }
    }
    // Read before the backup that succeeds. That one moves the newer file to backup.vdb, so
    // finding these bytes there shows that the failed attempts used up no place.
    const QByteArray newer = Folder.Read("backup/backup2.vdb");
    const qint64 lastBackup = Properties().LastBackup;
    EXPECT_EQ(tryBackup(), "");
    EXPECT_NE(Properties().LastBackup, lastBackup);
    EXPECT_EQ(Folder.Read("backup/backup.vdb"), newer) << "The earlier ones were kept";

    // Once one got through, a failure is said again.
    ASSERT_TRUE(QDir().mkdir(folderInTheWay));
    EXPECT_TRUE(tryBackup().contains(folderInTheWay));
}

TEST_F(Storage, APlanOfRenamesThatIsNotFollowedIsSetAsideAndSaidOnceAndBackupsGoOn)
{
    // A plan the program would not write: it names a file outside the backup folder, and its
    // fields differ from those of the plan below.
    const auto foreignPlan = [this] {
        Folder.Write("backup/rotation.plan",
                     R"([{"from": "../vur.vdb", "to": "backup.vdb", "moved": true, "kept": true}])");
    };
    // A rotation cut off after its first rename, and the dealer's copy put where its undo would move the file back.
    const auto stuckRotation = [this] {
        const TDBBackup backup(Folders.GetVURDBFile(), Folders.GetVURBackupDir());
        ASSERT_TRUE(backup.MakeDBBackup());
        ASSERT_TRUE(backup.MakeDBBackup());
        const auto path = [this](const char* name) { return Folder.Path(QString("backup/") + name); };
        ASSERT_TRUE(QFile::rename(path("backup.vdb"), path("backup.vdb.kept")));
        ASSERT_TRUE(QFile::rename(path("backup2.vdb"), path("backup.vdb")));
        // The new backup that the second rename would have put in place. The plan holds both
        // renames, the first one done and this one still open.
        ASSERT_TRUE(QFile::copy(path("backup.vdb"), path("backup.tmp")));
        Folder.Write("backup/rotation.plan",
                     QString(R"([{"from": "backup2.vdb", "to": "backup.vdb", "file": "%1", "replaced": "%2",
                                  "second": "backup.vdb.kept", "kept": "%2"},
                                 {"from": "backup.tmp", "to": "backup2.vdb", "file": "%3", "replaced": "",
                                  "second": "", "kept": ""}])")
                         .arg(FileId(path("backup.vdb")), FileId(path("backup.vdb.kept")), FileId(path("backup.tmp")))
                         .toUtf8());
        // Copied after the plan was written, so this file has another identity than the plan
        // names. Undoing the first rename would have to put a file here, and the place is taken.
        ASSERT_TRUE(QFile::copy(path("backup.vdb"), path("backup2.vdb")));
    };
    for (const auto& [leave, message] : {std::pair<std::function<void()>, Msg>(foreignPlan, Msg::BackupPlanSetAside),
                                         {stuckRotation, Msg::BackupUndoStuck}}) {
        SCOPED_TRACE(int(message));
        QDir(Folder.Path("backup")).removeRecursively();
        // A failed ASSERT inside the lambda leaves the lambda alone, so the test itself has to be
        // stopped here. The folder is emptied first to keep the two rounds apart.
        ASSERT_NO_FATAL_FAILURE(leave());
        const qint64 lastBackup = Properties().LastBackup;
        Clock.Advance(1s);
        DM->Maintenance.MakeDBBackup(0s);
        FinishMaintenance();
        SaveScreenshot(WaitForWindow<QMessageBox>(), QString("plan_set_aside_%1").arg(int(message)));
        const QString said = AnswerMessageBox();
        EXPECT_TRUE(said.startsWith(Translation.GetMSG(message))) << qPrintable(said);
        EXPECT_TRUE(said.contains(Folder.Path("backup/rotation-not-followed.plan"))) << qPrintable(said);
        // The plan was set aside and the backup made all the same, in one run.
        EXPECT_NE(Properties().LastBackup, lastBackup);
        EXPECT_TRUE(QFile::exists(Folder.Path("backup/backup.vdb")));

        // Taken away so that its return proves a further backup, made without another message.
        QFile::remove(Folder.Path("backup/backup2.vdb"));
        DM->Maintenance.MakeDBBackup(0s);
        FinishMaintenance();
        EXPECT_TRUE(QFile::exists(Folder.Path("backup/backup2.vdb")));
        EXPECT_FALSE(VisibleWindow<QMessageBox>()) << "Said once";
    }
}

TEST_F(Storage, ARunWhoseDatabaseIsNewBesideBackupsPushesOutNoneThatHoldsWork)
{
    const TDBBackup backup(Folders.GetVURDBFile(), Folders.GetVURBackupDir());
    // The first backup holds one search and the second holds both, so their bytes differ, and a
    // rotation or an overwrite would show below.
    for (const char* name : {"Golf", "Polo"}) {
        ASSERT_TRUE(DB.Searches.AddSearchEntry({.Type = sePKW, .Name = name}));
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    const QByteArray older = Folder.Read("backup/backup.vdb");
    const QByteArray newer = Folder.Read("backup/backup2.vdb");
    const qint64 lastBackup = Properties().LastBackup;

    // The start that made the database found these backups beside it.
    Restart();
    DM->Maintenance.MakeDBBackup(0s);
    FinishMaintenance();
    EXPECT_EQ(Folder.Read("backup/backup.vdb"), older);
    EXPECT_EQ(Folder.Read("backup/backup2.vdb"), newer);
    // An unchanged stamp means that the refused backup did not count as made.
    EXPECT_EQ(Properties().LastBackup, lastBackup) << "It stays due";
}

} // namespace
