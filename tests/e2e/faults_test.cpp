/*
 * Runs the program from end to end against full disks, read-only folders, locked, emptied,
 * replaced or damaged files and failing services, and checks that the dealer's work survives and
 * that he is told what went wrong. SetUp completes one whole run and quits, so a test finds
 * finished files on disk and can harm them before it starts the program again. Faults are set
 * either between runs or under the running program, and message boxes are then found by their text
 * and closed. The outcome is read from the lists in the window, from the files, or from a further
 * start. Since data passes between runs through the program folder, the order of harming,
 * launching and quitting matters in each test.
 */
#include "app/welcome_dialog.h"
#include "disk_faults.h"
#include "masks/search_export.h"
#include "masks/search_mask.h"
#include "support/program/dealer_test.h"
#include "support/stored/stored.h"
#include "ui/task_dialog.h"
#include "watchlist/dialogs/comment_dialog.h"

#include <QCommandLinkButton>
#include <QDirIterator>
#include <QPlainTextEdit>

#include <thread>

namespace {

const QJsonObject UsedCar = {{"platform", "2"}, {"price", "8000"}};

/// Each test begins after a run that has left two searches, a parked car, a saved list and a backup.
class Faults : public TDealerTest
{
protected:
    // Ends with Quit, so that a test can change the files before its own launch. The wait for the
    // picture comes first, because quitting earlier could leave the parked car without one.
    void SetUp() override
    {
        Program.ChangeSettings([](TProperties& settings) {
            settings.AutoSaveVehicleLists = true;
            settings.EnableDuplicateFilter = true;
        });
        AddSearch(OpenSearch(sePKW));
        Launch();
        Park(Deliver({UsedCar, UsedCar}).first());
        ASSERT_TRUE(WaitUntil([this] { return Watched().Rows().first()->CarsData.HasPicture(); }));
        Quit();
    }

    TVURDataList& Watched() const { return DM().Lists.Parking(sePKW); }

    /// The searches and parked cars that the window shows, after the start.
    std::pair<int, int> Shown() const { return {Masks().Count(), Watched().Count()}; }
    // Both lists are looked up again on each call, so the helpers also work after a quit and a new
    // launch within one test.
    TVURDataList& Masks() const { return DM().Lists.Masks(sePKW); }

    // Opens the page by its German caption, so the program must be running in German when this is
    // called.
    void Park(const TRowHandle& row) const
    {
        OpenPage("Fahrzeuge");
        ClickRow(row, TCardArea::Park);
    }

    /// Waits for a message box with that text among those that are open, and closes it.
    /// Whether a message box says all of the texts; it is closed.
    [[nodiscard]] static bool Says(const QStringList& texts)
    {
        // The call to close() stands last in the chain, so a box is closed only once it is visible
        // and holds every text. Its result counts too: a box that refuses to close is tried again
        // on the next poll. Boxes with other texts stay open, which lets several be awaited in
        // turn.
        return WaitUntil([&] {
            return std::ranges::any_of(QApplication::topLevelWidgets(), [&](QWidget* window) {
                auto* box = qobject_cast<QMessageBox*>(window);
                return box && box->isVisible() &&
                       std::ranges::all_of(texts, [box](const QString& text) { return box->text().contains(text); }) &&
                       box->close();
            });
        });
    }

    [[nodiscard]] static bool Says(const QString& text) { return Says(QStringList{text}); }

    [[nodiscard]] bool Says(Msg message) const
    {
        // Compares only the part before the first percent sign, since the box shows a filled-in
        // value where the message has its placeholder. A message "Cannot write %1" would be looked
        // for as "Cannot write ". A message without a percent sign is compared whole.
        return Says(Parts().Translation().GetMSG(message).section(u'%', 0, 0));
    }

    /// The ways out that a task dialog offers.
    static QStringList Commands(const TTaskDialog* dialog)
    {
        QStringList captions;
        for (const QCommandLinkButton* command : dialog->findChildren<QCommandLinkButton*>())
            captions << command->text();
        return captions;
    }

    /// The files that hold the dealer's work, by their names.
    QMap<QString, QByteArray> Valuables() const
    {
        QMap<QString, QByteArray> files;
        // The contents are compared byte for byte before and after failing writes, so a file that
        // was half written or replaced shows up as a difference.
        for (const char* name : {"config.ini", "server.ini", "vur.vdb", "saved/1.dat", "backup/backup.vdb"})
            files[name] = Program.Folder.Read(name);
        return files;
    }

    /// Starts and works while nothing can be written, goes on after `mend`, and finds it all in the next run.
    void WorkThroughFailingWrites(const std::function<void()>& mend)
    {
        // Taken before the launch, with the fault already in place, so that writes during the
        // start are covered by the comparison as well.
        const QMap<QString, QByteArray> before = Valuables();
        Launch();
        ASSERT_TRUE(Says(Msg::SettingsNotSaved));
        EXPECT_EQ(std::tuple(Masks().Count(), Watched().Count(), Cars().Count()), std::tuple(2, 1, 1));

        // This car arrives while it cannot be recorded. The handle is kept, because the same row
        // is parked again after the mend.
        const TRowHandle row = DeliverOne(UsedCar);
        ASSERT_TRUE(Says(Msg::OffersNotRecorded));
        Park(row);
        // Besides the message, the row itself must still exist: a failed save must not take the
        // car out of the list.
        ASSERT_TRUE(Says(Msg::CouldNotSave) && row);
        DM().Parts.Settings.Set(&TProperties::City, "Bonn");
        // A last backup of 0 makes the next one due. Moving the clock on by 15 minutes then sets
        // off both the saving of the lists and the backup, and each has to report its own failure.
        DM().Parts.Settings.Set(&TProperties::LastBackup, 0);
        Clock.Advance(15min);
        ASSERT_TRUE(Says(Msg::ListsNotSaved));
        ASSERT_TRUE(Says(Msg::BackupFailed));
        OpenPage("Suchfilter");
        ChooseFromButton({"Neu", "PKW"});
        auto* mask = WaitForWindow<TSearchMask>();
        FindWidget<QComboBox>(mask, "coststo")->setCurrentText("9000");
        ClickButton(mask, "Speichern");
        ASSERT_TRUE(Says(Msg::CouldNotSave));
        // Nothing may have changed on disk up to here, although a setting, a list, a backup, a
        // parked car and a search have all been attempted.
        EXPECT_TRUE(Valuables() == before);

        // The fault goes away while the program runs. The search mask is still open with its 9000
        // in it, so the second click saves the same entries without typing them again.
        mend();
        ClickButton(mask, "Speichern");
        Park(row);
        const TRowHandle recorded = DeliverOne(UsedCar);
        // An ID above 0 shows that the database has taken the offer, which the recorder does some
        // time after the car appears.
        EXPECT_TRUE(WaitUntil([&] { return recorded->ID() > 0; }));
        EXPECT_FALSE(VisibleWindow<QMessageBox>());
        Quit();
        // It was set to 0 above, so any greater value comes from a backup that succeeded after the
        // mend.
        EXPECT_GT(Program.StoredSettings().LastBackup, 0);
        EXPECT_EQ(Program.StoredSettings().City, "Bonn");

        // Holds back new offers, so that the counts below come from what was stored. The searches
        // go from 2 to 3 with the one saved at the second click, and the parked cars from 1 to 2
        // with the row parked again.
        Program.StandIn.Stall("GETDATA");
        Launch();
        EXPECT_EQ(std::tuple(Masks().Count(), Watched().Count(), Cars().Count()), std::tuple(3, 2, 2));
    }
};

} // namespace

TEST_F(Faults, AFullDiskCostsNothingAndTheWorkGoesOnWhenThereIsRoom)
{
    // Held in an optional so that the helper can end the fault halfway through by destroying the
    // object. If an assertion leaves the helper early, the end of the test does the same.
    std::optional<TFullDisk> fault(Program.Folder.Path());
    WorkThroughFailingWrites([&] { fault.reset(); });
}

TEST_F(Faults, NorDoesAFolderThatIsReadOnlyAfterACrash)
{
    // The lock file stands for a run that did not end properly. It has to be written before the
    // folder becomes read-only, since afterwards this write would fail as well.
    Program.Folder.Write("instance.lock", "");
    std::optional<TReadOnlyFolder> fault(Program.Folder.Path());
    WorkThroughFailingWrites([&] { fault.reset(); });
}

TEST_F(Faults, TheStartWaitsForALockAndPassesOverAColumnThatCannotBeAddedAsDeclared)
{
    const QString file = Program.Folders().GetVURDBFile();
    // The temporary connection closes at the end of this statement, before the other thread opens
    // its own to take the lock.
    ASSERT_EQ(TLiteDB(file, TLiteDB::TOpenMode::CreateUTF16).Exec("ALTER TABLE vurdata DROP date"), 0);
    std::atomic<bool> isLocked = false;
    // Declared after the path and the flag that it uses, so it is joined before they are
    // destroyed, even when an assertion ends the test early.
    const std::jthread otherProcess([&] {
        TLiteDB locking(file, TLiteDB::TOpenMode::CreateUTF16);
        isLocked = locking.Exec("BEGIN EXCLUSIVE") == 0;
        isLocked.notify_all();
        std::this_thread::sleep_for(3s);
        locking.Exec("COMMIT");
    });
    // Blocks until the flag is true, so the launch begins with the database already locked. The
    // lock is held for 3 seconds, which the start has to sit out.
    isLocked.wait(false);

    Launch();
    EXPECT_EQ(Watched().Count(), 1);
    EXPECT_EQ(Watched().Rows().first()->CarsData.Date, QDateTime()) << "The column came without a day";
    EXPECT_EQ(Masks().Count(), 2);
    // In SQL, count(date) passes over NULL, so 0 says that no row was given a date.
    EXPECT_EQ(DB().DB.GetResult("SELECT count(date) FROM vurdata").FieldAsInteger(0), 0);
}

TEST_F(Faults, AFileThatIsMissingOrHoldsNoTablesBesideABackupOffersTheNewestBackupFirst)
{
    Launch();
    Park(DeliverOne(UsedCar));
    // The older backup holds one parked car, and the one made at the end both.
    DM().Parts.Settings.Set(&TProperties::LastBackup, 0);
    Quit();
    // Makes sure that there are two backups to choose from; with one alone, the test could not
    // tell the newest from an older one.
    ASSERT_TRUE(QFile::exists(Program.Folder.Path("backup/backup2.vdb")));
    const QString database = Program.Folders().GetVURDBFile();

    // An empty file, a file of one byte that is no database, and no file at all. The cast is
    // needed because a bare nullptr has another type than the strings, and the list could not be
    // deduced.
    for (const char* content : {"", "x", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(content ? QByteArray(content).size() : -1);
        // The round before may have left this file, which would spoil the checks at the end of the
        // loop.
        QFile::remove(Program.Folder.Path("vur.old"));
        if (content)
            Program.Folder.Write("vur.vdb", content);
        else
            QFile::remove(database);

        Program.Start();
        Program.LogIn();
        auto* rescue = WaitForWindow<TTaskDialog>();
        if (!content)
            SaveScreenshot(rescue, "database-missing");
        EXPECT_EQ(Commands(rescue).first(), "Neueste Sicherung wiederherstellen");
        ClickButton(rescue, "Neueste Sicherung wiederherstellen");
        EXPECT_TRUE(AnswerMessageBox().contains("wurde wiederhergestellt"));
        AwaitWindow();
        AwaitStartUp();
        // Two parked cars prove that the newest backup was taken, since the older one would give
        // (2, 1).
        EXPECT_EQ(Shown(), std::pair(2, 2));
        Quit();
        EXPECT_EQ(Program.Folder.Read("vur.old"), content ? QByteArray(content) : QByteArray());
        // Reading gives an empty result both for an empty file and for a missing one, so the check
        // above cannot tell these rounds apart. This one can: a file that was there is set aside
        // as vur.old, and where none was, none appears.
        EXPECT_EQ(QFile::exists(Program.Folder.Path("vur.old")), content != nullptr);
    }
}

TEST_F(Faults, AFileRemovedOrReplacedWhileRunningIsSaidSoAndNotMadeAgain)
{
    const QString database = Program.Folders().GetVURDBFile();
    // The replaced file comes first because that round leaves a database for the next launch. The
    // second round leaves none, which the start after the loop relies on.
    for (const bool isReplaced : {true, false}) {
        SCOPED_TRACE(isReplaced);
        Launch();
        const TRowHandle car = DeliverOne(UsedCar);
        if (isReplaced) {
            // Copying, removing and renaming puts a file with the same contents at the same path,
            // yet it is not the file that the program has open.
            ASSERT_TRUE(QFile::copy(database, database + ".copy"));
            ASSERT_TRUE(QFile::remove(database));
            ASSERT_TRUE(QFile::rename(database + ".copy", database));
        } else {
            ASSERT_TRUE(QFile::remove(database));
        }

        Park(car);
        auto* box = WaitForWindow<QMessageBox>();
        SaveScreenshot(box, isReplaced ? "database-replaced" : "database-removed");
        const auto& texts = Parts().Translation();
        EXPECT_TRUE(box->text().contains(texts.GetMSG(Msg::DatabaseMoved)));
        // A sound copy in its place is what the next start opens.
        EXPECT_EQ(box->text().contains(texts.GetMSG(Msg::NextStartOffersBackup)), !isReplaced);
        box->close();
        Parts().Menu.Open(pgParking, sePKW);
        ClickRow(Watched().Rows().value(0), TCardArea::Comment);
        auto* comment = WaitForWindow<TEComment>();
        QTest::keyClicks(FindWidget<QPlainTextEdit>(comment), "Anrufen");
        ClickButton(comment, "Ok");
        EXPECT_TRUE(Says(Msg::DatabaseMoved));
        // The comment could not be saved and its dialog is still open, so it is dismissed before
        // quitting.
        comment->reject();
        Quit();
        EXPECT_EQ(QFile::exists(database), isReplaced) << "No new file in its place";
    }

    Program.Start();
    Program.LogIn();
    EXPECT_EQ(Commands(WaitForWindow<TTaskDialog>()).first(), "Neueste Sicherung wiederherstellen");
}

TEST_F(Faults, AFileEmptiedWhileRunningIsSaidInTheProgramsOwnWords)
{
    const QString database = Program.Folders().GetVURDBFile();
    Launch();
    const TRowHandle car = DeliverOne(UsedCar);
    QFile emptied(database);
    // Truncating keeps the same file and takes its contents, unlike the removal and replacement in
    // the test before, and so a different message is expected.
    ASSERT_TRUE(emptied.open(QIODevice::WriteOnly | QIODevice::Truncate));
    emptied.close();

    const auto& texts = Parts().Translation();
    Park(car);
    auto* box = WaitForWindow<QMessageBox>();
    SaveScreenshot(box, "database-emptied");
    EXPECT_TRUE(box->text().contains(texts.GetMSG(Msg::CouldNotSave))) << box->text();
    EXPECT_TRUE(box->text().contains(texts.GetMSG(Msg::DatabaseEmptied))) << box->text();
    EXPECT_TRUE(box->text().contains(texts.GetMSG(Msg::NextStartOffersBackup))) << box->text();
    // These are SQLite's words for a missing table, which the dealer should not get to read.
    EXPECT_FALSE(box->text().contains("no such table")) << box->text();
    box->close();

    DeliverOne(UsedCar);
    // Both texts must stand in one box, as the list is matched against each box by itself.
    ASSERT_TRUE(Says({texts.GetMSG(Msg::OffersNotRecorded), texts.GetMSG(Msg::DatabaseEmptied)}));

    // A search that the dealer saves, and the searches that he exports.
    OpenPage("Suchfilter");
    ChooseFromButton({"Neu", "PKW"});
    auto* mask = WaitForWindow<TSearchMask>();
    FindWidget<QComboBox>(mask, "coststo")->setCurrentText("9000");
    ClickButton(mask, "Speichern");
    EXPECT_TRUE(Says({texts.GetMSG(Msg::CouldNotSave), texts.GetMSG(Msg::DatabaseEmptied)}));
    mask->reject();
    ClickButton(&Main(), "Exportieren");
    auto* exporting = WaitForWindow<TSearchExport>();
    // The export reports the trouble within its own dialog, so its visible texts are searched
    // instead of a message box.
    EXPECT_TRUE(VisibleTexts(exporting).contains(texts.GetMSG(Msg::DatabaseEmptied))) << VisibleTexts(exporting);
    EXPECT_FALSE(VisibleTexts(exporting).contains("no such table")) << VisibleTexts(exporting);
    exporting->reject();
    Quit();

    Program.Start();
    Program.LogIn();
    EXPECT_EQ(Commands(WaitForWindow<TTaskDialog>()).first(), "Neueste Sicherung wiederherstellen");
}

TEST_F(Faults, AFileThatLostOneOfTheProgramsTablesIsSaidInTheProgramsOwnWords)
{
    // Each start after the first makes the table anew, and offers no backup in place of a file that holds the searches.
    for (const auto& [language, skin] : {std::pair("Deutsch", skClearDay), std::pair("English", skDark)}) {
        Program.ChangeSettings([&](TProperties& settings) {
            settings.SelectedLanguage = language;
            settings.SelectedSkin = skin;
        });
        Launch();
        const TRowHandle car = DeliverOne(UsedCar);
        {
            // The block closes this second connection before the program next touches the
            // database.
            TLiteDB other(Program.Folders().GetVURDBFile(), TLiteDB::TOpenMode::Existing);
            ASSERT_GE(other.Exec("DROP TABLE vurdata"), 0) << other.LastError();
        }

        // The dealer's park, or the recorder of the next offer.
        if (language == QString("Deutsch"))
            Park(car);
        else
            DeliverOne(UsedCar);
        auto* box = WaitForWindow<QMessageBox>();
        SaveScreenshot(box, QString("database-lacks-table-") + language);
        const auto& texts = Parts().Translation();
        EXPECT_TRUE(box->text().contains(texts.GetMSG(Msg::DatabaseLacksTables, {"vurdata"}))) << box->text();
        EXPECT_FALSE(box->text().contains("no such table")) << box->text();
        box->close();
        Quit();
    }
    // Park looks for a German caption, and the last round left the program in English.
    Program.ChangeSettings([](TProperties& settings) { settings.SelectedLanguage = "Deutsch"; });
    Launch();
    Park(DeliverOne(UsedCar));
    // The car parked in SetUp went with the dropped table, so the 1 is the car parked just now.
    EXPECT_TRUE(WaitUntil([&] { return Watched().Count() == 1; }));
}

TEST_F(Faults, AStartFinishesARestoreThatWasCutOffAfterItsCopy)
{
    // What a restore of the earlier kind left when it was killed between its two renames.
    const QString database = Program.Folders().GetVURDBFile();
    // Builds the state by hand: a complete copy beside the database, no database, and the old file
    // already set aside.
    ASSERT_TRUE(QFile::copy(Program.Folders().GetVURBackupDir() + "/backup.vdb", database + ".tmp"));
    ASSERT_TRUE(QFile::remove(database));
    Program.Folder.Write("vur.old", "");

    Program.Start();
    Program.LogIn();
    EXPECT_TRUE(AnswerMessageBox().contains("wurde wiederhergestellt"));
    AwaitWindow();
    AwaitStartUp();
    EXPECT_EQ(Shown(), std::pair(2, 1));
    EXPECT_FALSE(QFile::exists(database + ".tmp"));
}

TEST_F(Faults, AStartRemovesWhatKilledSavesLeftAndKeepsTheDealersOwnCopies)
{
    const QString mark = ".vur-unfinished-";
    // One leftover for each kind of file, with the mark and six characters at its end. The last is
    // a folder with a file in it.
    const QStringList leftovers = {"config.ini" + mark + "Ab12Cd",
                                   "server.ini" + mark + "QWERTZ",
                                   "secret.key" + mark + "abcdef",
                                   "vurremotedial.dat" + mark + "x0y1z2",
                                   "verinfo" + mark + "AAAAAA",
                                   "statchksm.dat" + mark + "kLmNoP",
                                   QString("saved/%1.dat.new%2k9L0pq").arg(CategoryNumber(sePKW)).arg(mark),
                                   "stat/unpacking" + mark + "pqRsTu/1.dat"};
    for (const QString& name : leftovers)
        Program.Folder.Write(name, "half");
    // These also end in six characters after a dot, but lack the mark. A cleanup that went by the
    // length of the ending alone would delete them.
    const QStringList dealers = {"config.ini.241230", "config.ini.Backup", "config.ini.Kopie1",
                                 "config.ini.backup", "secret.key.Backup", "component.dat.Kopie1"};
    for (const QString& name : dealers)
        Program.Folder.Write(name, "the dealer's");
    // The settings that the dealer keeps elsewhere, and what a killed save through the link left there.
    const TTempFolder elsewhere;
    const QString settings = Program.Folder.Path("config.ini");
    ASSERT_TRUE(QFile::rename(settings, elsewhere.Path("config.ini")));
    ASSERT_TRUE(QFile::link(elsewhere.Path("config.ini"), settings));
    elsewhere.Write("config.ini" + mark + "LnK123", "half");
    elsewhere.Write("config.ini.Backup", "the dealer's");

    Launch();
    // Cutting the name after its second part gives "stat/unpacking..." for the last entry, so the
    // folder itself must be gone and not just the file in it. The other names have at most two
    // parts and stay whole.
    for (const QString& name : leftovers)
        EXPECT_TRUE(WaitUntil([&] { return !QFileInfo::exists(Program.Folder.Path(name.section(u'/', 0, 1))); }))
            << name.toStdString();
    for (const QString& name : dealers)
        EXPECT_EQ(Program.Folder.Read(name), "the dealer's") << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(elsewhere.Path("config.ini" + mark + "LnK123")));
    EXPECT_EQ(elsewhere.Read("config.ini.Backup"), "the dealer's");
    // Saving must write through the link; replacing it with a plain file would cut the dealer's
    // own copy off from the program.
    EXPECT_TRUE(QFileInfo(settings).isSymLink());
}

TEST_F(Faults, AFileThatFailsItsIntegrityCheckStillOffersTheRescue)
{
    {
        TLiteDB file(Program.Folders().GetVURDBFile(), TLiteDB::TOpenMode::CreateUTF16);
        // The index is built over carlabel, and then its stored definition is rewritten to name
        // IntID. Its entries no longer match the definition, so the integrity check fails while
        // the rows of the table stay as they were.
        for (const char* sql : {"CREATE INDEX byLabel ON vurdata (carlabel)", "PRAGMA writable_schema = ON",
                                "UPDATE sqlite_master SET sql = 'CREATE INDEX byLabel ON vurdata (IntID)' "
                                "WHERE name = 'byLabel'"})
            ASSERT_GE(file.Exec(sql), 0) << file.LastError();
    }
    ASSERT_FALSE(TLiteDB(Program.Folders().GetVURDBFile(), TLiteDB::TOpenMode::ReadOnly).CheckIntegrety());

    BeginLaunch();
    ClickButton(WaitForWindow<TTaskDialog>(), "Trotzdem fortfahren");
    EXPECT_EQ(WaitForWindow<TMain>()->isVisible(), true);
}

TEST_F(Faults, DamageToAllOtherFilesLeavesSearchesAndWatchListAlone)
{
    // Cut to half, overwritten with zeros at the same length, and replaced by other bytes
    // altogether.
    const std::function<QByteArray(QByteArray)> damages[] = {
        [](const QByteArray& content) { return content.first(content.size() / 2); },
        [](const QByteArray& content) { return QByteArray(content.size(), 0); },
        [](const QByteArray& content) { return qCompress(content); },
    };
    // Starting contents for two files that the run before may not have left. If the folder does
    // hold them, the loop below puts their real contents here.
    QMap<QString, QByteArray> sound = {{"secret.key", QByteArray(32, 'k')}, {"vurremotedial.dat", "[0]\nname=Handy"}};
    for (QDirIterator files(Program.Folder.Path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString name = QDir(Program.Folder.Path()).relativeFilePath(files.next());
        if (!QStringList{"vur.vdb", "server.ini", "standin-ca.pem"}.contains(name) && !name.startsWith("temp/"))
            sound[name] = Program.Folder.Read(name);
    }

    for (const auto& damage : damages) {
        // Each round damages the sound contents read at the beginning, so damage does not add up
        // from one round to the next.
        for (const auto [name, content] : sound.asKeyValueRange())
            Program.Folder.Write(name, damage(content));
        Program.Start();
        auto* welcome = WaitForWindow<TWelcomeDialog>();
        FindWidget<QLineEdit>(welcome, "postalCode")->setText("50667");
        ClickButton(welcome, "Weiter");
        LogIn();
        // The damage has cost this setting too, and the start would ask.
        DM().Parts.Settings.Set(&TProperties::NeverReloadPastVehicles, true);
        AwaitStartUp();
        // Compares addresses, so it holds for every round but the first. The message about the
        // saved list is awaited only when the file is zeroed or replaced, not when it is cut in
        // half.
        if (&damage != damages) {
            ASSERT_TRUE(Says("saved/1.dat"));
        }

        EXPECT_EQ(std::pair(Masks().Count(), Watched().Count()), std::pair(2, 1));
        DeliverOne(UsedCar);
        Quit();
        // A second start without any message shows that the damaged files were dealt with for good
        // in the run before.
        Launch();
        EXPECT_FALSE(VisibleWindow<QMessageBox>());
        Quit();
    }
}

TEST_F(Faults, WhileAllServicesFailNothingIsTakenForSoldAndAfterwardsNoOfferIsMissing)
{
    Launch();
    const TRowHandle parked = Watched().Rows().first();
    const std::function<void()> failures[] = {
        [this] { Program.StandIn.Answer("/", 503, "Service unavailable"); },
        [this] { Program.StandIn.SendGarbage("/"); },
        [this] { Program.StandIn.CutOff("/"); },
        [this] { Program.StandIn.Stall("/"); },
    };
    for (const auto& fail : failures) {
        SCOPED_TRACE(&fail - failures);
        fail();
        // Without this, a request from the round before would satisfy the wait for GETUSERDATA
        // below.
        Program.StandIn.ForgetReceived();
        Clock.Advance(75min);
        const QString missed = Program.StandIn.Deliver(sePKW, {UsedCar}).first()["intid"].toString();
        ASSERT_TRUE(WaitUntil([this] { return !Program.StandIn.Received("GETUSERDATA").empty(); }));
        const auto isChecked = [this] { return !DM().ParkingChecks.IsRunning(); };
        // A stalled service gives no answer, so in the last round the check cannot be awaited
        // until Resume.
        ASSERT_TRUE(&fail == &failures[3] || WaitUntil(isChecked));

        Program.StandIn.Resume();
        // The clock moves on by 100 ms with each poll, so that waiting times measured by it can
        // run out. The round ends when the offer made during the failure has arrived and the check
        // is over.
        ASSERT_TRUE(WaitUntil([&] {
            Clock.Advance(100ms);
            return Cars().FindNodeByIntID(missed) && isChecked();
        }));
        EXPECT_TRUE(parked && !parked->CarsData.IsDeleted && parked->CarsData.Price() == 8000);
        EXPECT_FALSE(VisibleWindow<QMessageBox>());
    }

    Program.StandIn.Stop();
    Clock.Advance(75min);
    ASSERT_TRUE(WaitUntil([this] { return !DM().ParkingChecks.IsRunning(); }));
    EXPECT_FALSE(parked->CarsData.IsDeleted);
    Quit();
}
