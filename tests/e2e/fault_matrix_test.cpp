#include "app/login_dialog.h"
#include "base/files.h"
#include "db/db_backup.h"
#include "db/statements.h"
#include "db/table.h"
#include "disk_faults.h"
#include "other_program.h"
#include "resultlist/saved_list.h"
#include "support/file_steps/file_steps.h"
#include "support/next_answer.h"
#include "support/program/dealer_test.h"
#include "support/samples/samples.h"
#include "support/stored/stored.h"
#include "ui/skins.h"
#include "ui/task_dialog.h"

#include <QCommandLinkButton>
#include <QJsonDocument>
#include <QtEndian>

#include <deque>

// Faults of the database, the moments at which they strike and what must hold once they have ended: a row a case.

namespace {

using namespace std::chrono;

enum class TFault {
    Lock,
    FullDisk,
    ReadOnlyFile,
    /// A file of an older layout, which lacks every column that was added since, on a full disk.
    OlderFileOnFullDisk,
    MissingFile,
    EmptyFile,
    OneByteFile,
    /// A file that has lost the second half of its pages.
    TruncatedFile,
    DamagedPage,
    /// A restore of the newest backup in place of an emptied file, killed before one of its steps.
    KilledRestore,
    /// A backup, killed before one of its steps.
    KilledBackup,
    /// Answers of the car feed whose last id cannot be asked from, each followed by one that sends their items again.
    UnusableLastIDs,

    /// A file emptied by something else during the run, with a backup due at the quit.
    EmptiedFile,
    /// Pages of the cars and of their searches overwritten by something else during the run, with a backup due.
    DamagedPages,
    /// A complete copy that a restore cut off before its rename left, older than the backups, beside an emptied file.
    OlderLeftoverCopy,
    /// Such a copy, newer than the backups, beside a sound file.
    NewerLeftoverCopy,
    /// A file of one byte with a journal beside it.
    OneByteFileWithJournal,
    /// The save of new lists, each with one offer more, killed before one of its renames.
    KilledListSave,
    /// A read-only file that becomes writable while another program holds it, and is read just then.
    ReadOnlyFileWritableUnderALock,
    /// A run that lists offers after the last backup, and a file emptied before the next start, so that the lists come
    /// back with ids that the restored file lacks, and the first poll sends their offers again.
    LostAfterListing,
    /// A round of the recorder that failed under a lock, and the quit before its answer.
    FailedRoundAtTheQuit,
    /// Cars of the saved live list parked under rows of their own, in a file that lacks the live rows' ids, one of
    /// which the dealer removes from the live list as soon as the start is done.
    ParkedBesideARestoredRow,
    /// A sound file of the program without searches or parked vehicles moved over the database during the run, with a
    /// backup due at the quit; the dealer restores at the next start.
    ReplacedByAFileWithoutWork,
    /// No file, and every backup empty or damaged: the dealer goes on with a new database and makes his searches anew.
    NoFileAndUnusableBackups,
    /// A full disk when the dealer saves the lists and quits, and room made before he tries again.
    FullDiskAtTheQuit,
    /// The same, where he quits without the lists.
    FullDiskAtTheQuitWithoutTheLists,
};

/// `BeforeTheFeed` strikes while the start asks whether to load the missed cars, after every check of the start.
enum class TWhen { BeforeStart, AfterLogin, BeforeTheFeed, DuringRun, AtTheQuit };

struct TCase
{
    const char* Name;
    TFault Fault;
    TWhen When;
    /// After the login, for `AfterLogin`.
    milliseconds Delay{};
    /// How long a lock lasts in the program's time. Beyond the program's longest wait it is real only in a row that
    /// says so: the rest passes on the clock.
    milliseconds Length{};
    bool IsReal = false;
    /// A disk that is full for the whole run, and has room at the next start.
    bool LastsTheRun = false;
    /// What has to be said while the fault lasts.
    std::vector<Msg> Said = {};
    /// Whether the start has to ask whether to wait for the file.
    bool AsksToWait = false;
    /// For a kill: the kind and number of the step before which it strikes, counted from the end where negative.
    TFileStep Step = TFileStep::Name;
    int StepNumber = 0;
    bool FiltersDuplicates = false;
    const char* Language = "Deutsch";
    TSkin Skin = skClearDay;
};

/// How long a lock lasts in real time at most, unless its row says otherwise: longer than every wait of the program.
/// What lies beyond that the program measures only on its clock, so that it can pass at once.
constexpr milliseconds MostRealHold = WorkerPatience + 1s;

// What the rows expect to be said, in short.
constexpr Msg NotSaved = Msg::SettingsNotSaved;
constexpr Msg CouldNotSave = Msg::CouldNotSave;
constexpr Msg NotRecorded = Msg::OffersNotRecorded;

std::ostream& operator<<(std::ostream& out, const TCase& row)
{
    return out << row.Name;
}

/// A lock of each length, at each moment of the start and during the run.
std::vector<TCase> LockCases()
{
    const std::pair<const char*, milliseconds> lengths[] = {{"Half", 500ms}, {"2", 2s}, {"10", 10s}, {"60", 60s}};
    const std::tuple<const char*, TWhen, milliseconds> moments[] = {
        {"BeforeTheStart", TWhen::BeforeStart, 0ms},      {"AtTheLogin", TWhen::AfterLogin, 0ms},
        {"100msAfterTheLogin", TWhen::AfterLogin, 100ms}, {"300msAfterTheLogin", TWhen::AfterLogin, 300ms},
        {"600msAfterTheLogin", TWhen::AfterLogin, 600ms}, {"1000msAfterTheLogin", TWhen::AfterLogin, 1000ms},
        {"DuringTheRun", TWhen::DuringRun, 0ms},
    };
    // A lock that outlasts the window's wait, at more moments of the first second, each of which costs one wait.
    const std::tuple<const char*, TWhen, milliseconds> finerMoments[] = {
        {"50msAfterTheLogin", TWhen::AfterLogin, 50ms},
        {"200msAfterTheLogin", TWhen::AfterLogin, 200ms},
        {"450msAfterTheLogin", TWhen::AfterLogin, 450ms},
        {"800msAfterTheLogin", TWhen::AfterLogin, 800ms},
    };
    static std::deque<std::string> names;
    std::vector<TCase> cases;
    for (const auto& [lengthName, length] : lengths) {
        std::vector allMoments(std::begin(moments), std::end(moments));
        if (length == 10s)
            allMoments.insert(allMoments.end(), std::begin(finerMoments), std::end(finerMoments));
        for (const auto& [momentName, when, delay] : allMoments) {
            names.push_back(std::string("LockOf") + lengthName + "s" + momentName);
            // Under a lock that outlasts the window's wait, the feed ids of new offers wait too.
            const bool holdsIdsBack = when == TWhen::DuringRun && length > UIPatience;
            cases.push_back({.Name = names.back().c_str(),
                             .Fault = TFault::Lock,
                             .When = when,
                             .Delay = delay,
                             .Length = length,
                             .Said = holdsIdsBack ? std::vector{NotRecorded} : std::vector<Msg>()});
        }
    }
    return cases;
}

/// How many renames, links and removals a restore and a backup of the matrix's database take. Of their writes, which
/// mostly copy pages, the first two and the last two are enough.
constexpr int RestoreRenames = 5;
constexpr int BackupRenames = 7;
/// A rename of each category's list.
constexpr int ListSaveRenames = int(VehicleCategories.size());
const int KilledWrites[] = {1, 2, -2, -1};

/// A kill before each rename of a restore and of a backup, and before their first and last writes.
std::vector<TCase> KillCases()
{
    static std::deque<std::string> names;
    std::vector<TCase> cases;
    const auto add = [&](const char* work, TFault fault, TFileStep step, int number) {
        const std::string kind = step == TFileStep::Name ? "Rename" : "Write";
        const std::string moment = number > 0     ? kind + std::to_string(number)
                                   : number == -1 ? "TheLast" + kind
                                                  : "TheLast" + kind + "ButOne";
        names.push_back("AKillAt" + moment + "OfA" + work);
        cases.push_back({.Name = names.back().c_str(),
                         .Fault = fault,
                         .When = TWhen::BeforeStart,
                         .Step = step,
                         .StepNumber = number});
    };
    for (const auto& [work, fault, renames] : {std::tuple("Restore", TFault::KilledRestore, RestoreRenames),
                                               std::tuple("Backup", TFault::KilledBackup, BackupRenames)}) {
        for (int number = 1; number <= renames; ++number)
            add(work, fault, TFileStep::Name, number);
        for (const int number : KilledWrites)
            add(work, fault, TFileStep::Content, number);
    }
    return cases;
}

/// A lock that lasts its whole length in real time, beyond every wait of the program, so that the start asks.
TCase RealLock(const char* name, TWhen when, const char* language, TSkin skin)
{
    return {.Name = name,
            .Fault = TFault::Lock,
            .When = when,
            .Length = 10s,
            .IsReal = true,
            .AsksToWait = true,
            .Language = language,
            .Skin = skin};
}

/// A fault that lasts until the dealer's work under it is done, and what it has to make the program say.
TCase Strike(const char* name, TFault fault, TWhen when, std::vector<Msg> said = {})
{
    return {.Name = name, .Fault = fault, .When = when, .Said = std::move(said)};
}

/// The same for a disk that stays full until the next start.
TCase StrikeForTheRun(const char* name, TFault fault, std::vector<Msg> said)
{
    return {.Name = name, .Fault = fault, .When = TWhen::BeforeStart, .LastsTheRun = true, .Said = std::move(said)};
}

const TCase OtherCases[] = {
    RealLock("ARealLockOf10sBeforeTheStart", TWhen::BeforeStart, "Deutsch", skClearDay),
    RealLock("ARealLockOf10sAtTheLogin", TWhen::AfterLogin, "English", skDark),
    Strike("AFullDiskAtTheStart", TFault::FullDisk, TWhen::BeforeStart, {NotSaved, CouldNotSave, NotRecorded}),
    Strike("AFullDiskDuringTheRun", TFault::FullDisk, TWhen::DuringRun, {CouldNotSave, NotRecorded}),
    Strike("AReadOnlyFileThatBecomesWritable", TFault::ReadOnlyFile, TWhen::BeforeStart, {CouldNotSave, NotRecorded}),
    Strike("AnOlderFileOnAFullDiskWithRoomComingBack", TFault::OlderFileOnFullDisk, TWhen::BeforeStart,
           {NotSaved, CouldNotSave}),
    StrikeForTheRun("AnOlderFileOnAFullDiskWithoutRoomComingBack", TFault::OlderFileOnFullDisk,
                    {NotSaved, CouldNotSave}),
    Strike("AMissingFileBesideGoodBackups", TFault::MissingFile, TWhen::BeforeStart, {Msg::Restored}),
    Strike("AnEmptyFileBesideGoodBackups", TFault::EmptyFile, TWhen::BeforeStart, {Msg::Restored}),
    Strike("AOneByteFileBesideGoodBackups", TFault::OneByteFile, TWhen::BeforeStart, {Msg::Restored}),
    Strike("ATruncatedFileBesideGoodBackups", TFault::TruncatedFile, TWhen::BeforeStart, {Msg::Restored}),
    Strike("ADamagedPageBesideGoodBackups", TFault::DamagedPage, TWhen::BeforeStart, {Msg::Restored}),
    Strike("UnusableLastIDsWhoseItemsComeAgain", TFault::UnusableLastIDs, TWhen::DuringRun),
    {.Name = "UnusableLastIDsWhoseItemsComeAgainToTheDuplicateFilter",
     .Fault = TFault::UnusableLastIDs,
     .When = TWhen::DuringRun,
     .FiltersDuplicates = true},
    // Faults that meet the program between its checks, or in the middle of mending another one.
    {.Name = "AFileTruncatedBeforeTheFirstPoll",
     .Fault = TFault::TruncatedFile,
     .When = TWhen::BeforeTheFeed,
     .LastsTheRun = true,
     .Said = {Msg::SearchesNotRead, Msg::DatabaseDamaged, Msg::NextStartOffersBackup}},
    {.Name = "AFileTruncatedBeforeTheFirstPollInEnglish",
     .Fault = TFault::TruncatedFile,
     .When = TWhen::BeforeTheFeed,
     .LastsTheRun = true,
     .Said = {Msg::SearchesNotRead, Msg::DatabaseDamaged, Msg::NextStartOffersBackup},
     .Language = "English",
     .Skin = skDark},
    {.Name = "ALockAtTheReopenOfAFileThatBecomesWritable",
     .Fault = TFault::ReadOnlyFileWritableUnderALock,
     .When = TWhen::BeforeStart,
     .Length = 10s,
     .Said = {CouldNotSave, NotRecorded}},
    {.Name = "ARestoreAndThenTheFirstPollWithTheDuplicateFilter",
     .Fault = TFault::LostAfterListing,
     .When = TWhen::BeforeStart,
     .Said = {Msg::Restored},
     .FiltersDuplicates = true},
    {.Name = "AFailedRoundAtTheQuit",
     .Fault = TFault::FailedRoundAtTheQuit,
     .When = TWhen::AtTheQuit,
     .FiltersDuplicates = true},
    {.Name = "ParkedCarsBesideRestoredRowsOfALiveListAndARemovalAtTheStart",
     .Fault = TFault::ParkedBesideARestoredRow,
     .When = TWhen::BeforeStart,
     .FiltersDuplicates = true},
    {.Name = "AFileWithoutWorkMovedOverTheDatabaseWithABackupDue",
     .Fault = TFault::ReplacedByAFileWithoutWork,
     .When = TWhen::DuringRun,
     .LastsTheRun = true},
    Strike("NoFileAndEveryBackupUnusable", TFault::NoFileAndUnusableBackups, TWhen::BeforeStart,
           {Msg::BackupsSetAside}),
    {.Name = "NoFileAndEveryBackupUnusableInEnglish",
     .Fault = TFault::NoFileAndUnusableBackups,
     .When = TWhen::BeforeStart,
     .Said = {Msg::BackupsSetAside},
     .Language = "English",
     .Skin = skDark},
    Strike("AFullDiskWhenTheListsAreSavedAtTheQuit", TFault::FullDiskAtTheQuit, TWhen::AtTheQuit),
    {.Name = "AFullDiskWhenTheListsAreSavedAtTheQuitAndTheDealerGoesWithoutThem",
     .Fault = TFault::FullDiskAtTheQuitWithoutTheLists,
     .When = TWhen::AtTheQuit,
     .Language = "English",
     .Skin = skDark},
};

/// What holds the dealer's data: a file that changes under the run, the leftovers of a restore and of the lists' save.
std::vector<TCase> DataFileCases()
{
    const auto duringTheRun = [](const char* name, TFault fault) {
        return TCase{
            .Name = name, .Fault = fault, .When = TWhen::DuringRun, .LastsTheRun = true, .Said = {NotRecorded}};
    };
    std::vector<TCase> cases = {
        duringTheRun("AFileEmptiedDuringTheRunWithABackupDue", TFault::EmptiedFile),
        duringTheRun("AFileDamagedDuringTheRunWithABackupDue", TFault::DamagedPages),
        Strike("ALeftoverCopyOfARestoreOlderThanTheBackupsBesideAnEmptyFile", TFault::OlderLeftoverCopy,
               TWhen::BeforeStart, {Msg::Restored}),
        Strike("ALeftoverCopyOfARestoreNewerThanTheBackupsBesideASoundFile", TFault::NewerLeftoverCopy,
               TWhen::BeforeStart),
        Strike("AOneByteFileWithAJournalBesideGoodBackups", TFault::OneByteFileWithJournal, TWhen::BeforeStart,
               {Msg::Restored}),
    };
    static std::deque<std::string> names;
    for (int number = 1; number <= ListSaveRenames; ++number) {
        names.push_back("AKillAtRename" + std::to_string(number) + "OfTheListsSave");
        cases.push_back({.Name = names.back().c_str(),
                         .Fault = TFault::KilledListSave,
                         .When = TWhen::BeforeStart,
                         .StepNumber = number});
    }
    return cases;
}

std::vector<TCase> AllCases()
{
    std::vector<TCase> cases = LockCases();
    cases.insert(cases.end(), std::begin(OtherCases), std::end(OtherCases));
    std::ranges::copy(KillCases(), std::back_inserter(cases));
    std::ranges::copy(DataFileCases(), std::back_inserter(cases));
    return cases;
}

/// The columns that later layouts added to older files, in any of their tables.
const QStringList AddedColumns = QString("lat lon distance seid comments commentflags haschanged pricehistory "
                                         "cmtreminder country emissionclass doors cubiccapacity HasAllWheel IsHA "
                                         "DoEMailNotify DoHighlightVehicles HighlightColor HasSportPackage "
                                         "DoAppNotify ClimateType IsMwStNew")
                                     .split(u' ');

const QJsonObject DealersCar = {{"platform", "2"}, {"price", "8000"}};

/// What a category holds: saved searches and parked vehicles.
using THoldings = TPerCategory<std::pair<int, int>>;

/// Each case begins after a run that has left a search of each category and a second one for cars, a parked car and
/// a parked motorbike, the saved lists and two backups that hold all of it.
class FaultMatrix : public TDealerTest, public testing::WithParamInterface<TCase>
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// The fault, from its moment to its end.
    void Begin();
    void KillTheWork();
    void LeaveACopyOfARestore(bool isOlder);
    void KillTheListSave();
    void SendUnusableLastIDs();
    void ListAfterTheBackup();
    void QuitBeforeAFailedRoundIsAnswered();
    void ParkBesideTheLiveRows();
    void RemoveARestoredRow();
    void MoveAFileWithoutWorkOver();
    void MakeTheSearchesAnew();
    void SaveTheListsAndQuitOnAFullDisk();
    void End();
    bool HasEnded() const { return !fIsOn && (!fLock || fLock->IsReleased()); }

    /// Starts and logs in, as often as the program asks to be started again, and waits for the end of the start.
    void StartRun(QStringList arguments = {});
    /// Lists an offer of each category, parks the car and stores a change of a search, as a dealer does under the
    /// fault; what fails has to be said.
    void Work();
    void ExpectAllThere(const THoldings& holdings) const;
    void ExpectTheFeedRunsAndListsEachOfferOnce();
    /// Each live row names the stored row of its feed id; with the duplicate filter, the only unparked one.
    void ExpectTheRowsOfTheFile() const;

    THoldings Holdings() const;
    [[nodiscard]] bool WasSaid(Msg message) const;
    /// Closes what the program says and asks, and lets a lock end once its real part has passed.
    void Watch();
    void AnswerTaskDialog(TTaskDialog* dialog);

    std::unique_ptr<TDBHandling> Stored() const
    {
        return std::make_unique<TDBHandling>(Program.Folders().GetVURDBFile(), Clock);
    }
    std::map<QString, std::pair<int, int>> Backups() const;

    const TCase& Row() const { return GetParam(); }
    milliseconds RealHold() const { return Row().IsReal ? Row().Length : std::min(Row().Length, MostRealHold); }
    std::unique_ptr<TTestTranslation> fTexts;
    QTimer fWatch;
    QStringList fSaid;
    bool fWasBusyShown = false;

    std::unique_ptr<TOtherProgramLock> fLock;
    std::optional<TFullDisk> fFullDisk;
    std::optional<TReadOnlyFile> fReadOnly;
    bool fIsOn = false;
    bool fHasStruck = false;

    THoldings fBefore{};
    std::map<QString, std::pair<int, int>> fBackups;
    TSearchEntry fChanged;
    /// The search to be changed, as the program reads it before the change.
    TSearchEntry fUnchanged;
    TRowHandles fOffers;
    TRowHandle fParked;
    TDataEntry fParkedOffer;
    bool fIsParked = false;
    bool fIsStored = false;
    /// The offer that each category's list gained in the save that was killed.
    TPerCategory<QString> fAddedToList;
    /// The cars of the live list that are parked under rows of their own.
    QStringList fParkedBeside;
};

void FaultMatrix::SetUp()
{
    Program.ChangeSettings([](TProperties& settings) { settings.AutoSaveVehicleLists = true; });
    for (const TSearchEntryType type : VehicleCategories)
        AddSearch(OpenSearch(type));
    fChanged = OpenSearch(sePKW);
    fChanged.Name = "Allrad";
    fChanged.ID = AddSearch(fChanged);
    Launch();
    DM().Parking.Park(Deliver({DealersCar}), {});
    DM().Parking.Park({DeliverOne({}, seBike)}, {});
    DM().Parts.Settings.Set(&TProperties::LastBackup, 0);
    Quit();
    QFile::copy(Program.Folder.Path("backup/backup.vdb"), Program.Folder.Path("backup/backup2.vdb"));
    fUnchanged = StoredSearch(*Stored(), sePKW, fChanged.ID).value();
    fBefore = Holdings();
    fBackups = Backups();
    ASSERT_EQ(std::pair(fBefore[sePKW].second, fBefore[seBike].second), std::pair(1, 1));
    ASSERT_EQ(fBackups.size(), 2);

    Program.ChangeSettings([this](TProperties& settings) {
        settings.SelectedLanguage = Row().Language;
        settings.SelectedSkin = Row().Skin;
        settings.EnableDuplicateFilter = Row().FiltersDuplicates;
        settings.NeverReloadPastVehicles = Row().When != TWhen::BeforeTheFeed;
    });
    fTexts = std::make_unique<TTestTranslation>(Row().Language);
    QObject::connect(&fWatch, &QTimer::timeout, [this] { Watch(); });
    fWatch.start(10ms);
}

void FaultMatrix::TearDown()
{
    fWatch.stop();
    if (fLock)
        fLock->Release();
}

/// Overwrites the table's first page, and tells every connection that the file has changed.
void DamageRootPage(const QString& file, const QString& table)
{
    const qint64 page = TLiteDB(file, TLiteDB::TOpenMode::ReadOnly)
                            .GetResult("SELECT rootpage FROM sqlite_master WHERE name = ?", {table})
                            .FieldAsInteger(0);
    QFile damaged(file);
    ASSERT_TRUE(page > 1 && damaged.open(QIODevice::ReadWrite) && damaged.seek((page - 1) * 4096));
    damaged.write(QByteArray(4096, '\x7f'));
    // The change counter in the header, without which a connection would go on with the pages it has read before.
    constexpr qint64 ChangeCounter = 24;
    ASSERT_TRUE(damaged.seek(ChangeCounter));
    char counter[4];
    qToBigEndian(qFromBigEndian<quint32>(damaged.read(4).constData()) + 1, counter);
    ASSERT_TRUE(damaged.seek(ChangeCounter));
    damaged.write(counter, sizeof counter);
}

void FaultMatrix::Begin()
{
    const QString file = Program.Folders().GetVURDBFile();
    fIsOn = true;
    switch (Row().Fault) {
    case TFault::Lock:
        fLock = std::make_unique<TOtherProgramLock>(file, Row().Delay, RealHold(), RealHold() == Row().Length);
        if (Row().When != TWhen::AfterLogin)
            fLock->AwaitLocked();
        fIsOn = false;
        return;
    case TFault::FullDisk:
        fFullDisk.emplace(Program.Folder.Path());
        return;
    case TFault::ReadOnlyFile:
    case TFault::ReadOnlyFileWritableUnderALock:
        fReadOnly.emplace(file);
        return;
    case TFault::OlderFileOnFullDisk: {
        TLiteDB older(file, TLiteDB::TOpenMode::CreateUTF16);
        QStringList tables;
        ASSERT_TRUE(older.GetResultsAsStrings("SELECT name FROM sqlite_master WHERE name LIKE 'vur%'", tables));
        for (const QString& table : tables) {
            for (const QString& column : AddedColumns)
                older.Exec(QString(R"(ALTER TABLE "%1" DROP "%2")").arg(table, column));
        }
        ASSERT_EQ(older.GetResult("SELECT count(*) FROM pragma_table_info('vursearches') WHERE name = 'Country'")
                      .FieldAsInteger(0),
                  0);
        fUnchanged = StoredSearch(*Stored(), sePKW, fChanged.ID).value();
        fFullDisk.emplace(Program.Folder.Path());
        return;
    }
    case TFault::MissingFile:
        QFile::remove(file);
        fIsOn = false;
        return;
    case TFault::EmptyFile:
    case TFault::OneByteFile:
        Program.Folder.Write("vur.vdb", Row().Fault == TFault::EmptyFile ? "" : "x");
        fIsOn = false;
        return;
    case TFault::TruncatedFile: {
        QFile truncated(file);
        ASSERT_TRUE(truncated.size() > 8 * 4096 && truncated.resize(truncated.size() / 4096 / 2 * 4096));
        fIsOn = false;
        return;
    }
    case TFault::DamagedPage: {
        const qint64 page = TLiteDB(file, TLiteDB::TOpenMode::ReadOnly)
                                .GetResult("SELECT rootpage FROM sqlite_master WHERE name = 'vurdata'")
                                .FieldAsInteger(0);
        QFile damaged(file);
        ASSERT_TRUE(page > 1 && damaged.open(QIODevice::ReadWrite) && damaged.seek((page - 1) * 4096));
        damaged.write(QByteArray(4096, '\x7f'));
        fIsOn = false;
        return;
    }
    case TFault::KilledRestore:
    case TFault::KilledBackup:
        KillTheWork();
        fIsOn = false;
        return;
    case TFault::UnusableLastIDs:
        SendUnusableLastIDs();
        fIsOn = false;
        return;
    case TFault::EmptiedFile:
        ASSERT_TRUE(QFile(file).resize(0));
        DM().Parts.Settings.Set(&TProperties::LastBackup, 0);
        return;
    case TFault::DamagedPages:
        for (const QString table : {"vurdata", "vursearches"})
            ASSERT_NO_FATAL_FAILURE(DamageRootPage(file, table));
        DM().Parts.Settings.Set(&TProperties::LastBackup, 0);
        return;
    case TFault::OlderLeftoverCopy:
    case TFault::NewerLeftoverCopy:
        LeaveACopyOfARestore(Row().Fault == TFault::OlderLeftoverCopy);
        fIsOn = false;
        return;
    case TFault::OneByteFileWithJournal:
        Program.Folder.Write("vur.vdb", "x");
        Program.Folder.Write("vur.vdb-journal", QByteArray(4096, '\x42'));
        fIsOn = false;
        return;
    case TFault::KilledListSave:
        KillTheListSave();
        fIsOn = false;
        return;
    case TFault::LostAfterListing:
        ListAfterTheBackup();
        Program.Folder.Write("vur.vdb", "");
        fIsOn = false;
        return;
    case TFault::FailedRoundAtTheQuit:
        QuitBeforeAFailedRoundIsAnswered();
        fIsOn = false;
        return;
    case TFault::ParkedBesideARestoredRow:
        ParkBesideTheLiveRows();
        fIsOn = false;
        return;
    case TFault::ReplacedByAFileWithoutWork:
        MoveAFileWithoutWorkOver();
        DM().Parts.Settings.Set(&TProperties::LastBackup, 0);
        return;
    case TFault::NoFileAndUnusableBackups:
        QFile::remove(file);
        Program.Folder.Write("backup/backup.vdb", "");
        Program.Folder.Write("backup/backup2.vdb", QByteArray(4096, 'x'));
        // Nothing of the dealer's can come back, and no backup is left to keep.
        fBefore = {};
        fBackups.clear();
        fIsOn = false;
        return;
    case TFault::FullDiskAtTheQuit:
    case TFault::FullDiskAtTheQuitWithoutTheLists:
        SaveTheListsAndQuitOnAFullDisk();
        fIsOn = false;
        return;
    }
}

/// Two cars listed after the last backup, each parked under a row of its own, as from the rated list, while it stays
/// in the live list; the file then loses the live rows, as a restore of a backup from before they came would.
void FaultMatrix::ParkBesideTheLiveRows()
{
    Launch();
    QList<int> ids;
    for (const TRowHandle& row : Deliver({QJsonObject(), QJsonObject()})) {
        ASSERT_TRUE(WaitUntil([&] { return row->ID() > 0; }));
        ids << row->ID();
    }
    Quit();
    const std::unique_ptr<TDBHandling> stored = Stored();
    for (const int id : ids) {
        TDataEntry parked = StoredOffer(*stored, sePKW, id).value();
        ASSERT_GE(stored->DB.Exec("DELETE FROM " + OfferTable(sePKW).Name() + " WHERE id = ?", {id}), 0);
        parked.ID = 0;
        parked.IsParked = true;
        ASSERT_TRUE(stored->Offers.AddDataEntry(parked));
        fParkedBeside << parked.IntID;
    }
    fBefore[sePKW].second += int(ids.size());
}

/// As soon as the start is done, maybe before its round of the restored rows is answered. The other row stays, and
/// has to take a row of its own.
void FaultMatrix::RemoveARestoredRow()
{
    const TRowHandle row = Cars().FindNodeByIntID(fParkedBeside.first());
    ASSERT_TRUE(row);
    DM().Removal.DeleteRows(Cars(), {row}, TStoredRow::Removed);
}

/// Another installation's file, or a copy of a new one: the program's tables without a row.
void FaultMatrix::MoveAFileWithoutWorkOver()
{
    const QString other = Program.Folder.Path("other.vdb");
    ASSERT_TRUE(QFile::copy(Program.Folder.Path("backup/backup.vdb"), other));
    {
        TLiteDB empty(other, TLiteDB::TOpenMode::CreateUTF16);
        for (const TSearchEntryType type : VehicleCategories) {
            ASSERT_GE(empty.Exec("DELETE FROM " + SearchTable(type).Name()), 0);
            ASSERT_GE(empty.Exec("DELETE FROM " + OfferTable(type).Name()), 0);
        }
    }
    ASSERT_TRUE(ReplaceFile(other, Program.Folders().GetVURDBFile()));
}

/// What the dealer does first with a new database.
void FaultMatrix::MakeTheSearchesAnew()
{
    const auto add = [this](TSearchEntry search) {
        search.Country = AnyValue;
        std::optional<int> id;
        EXPECT_TRUE(DM().Searches.Store(search.Type, [&](TSearchStore& store) -> TStatus {
            const TResult<int> added = store.AddSearchEntry(search);
            if (added)
                id = *added;
            return added ? TStatus() : added.Error();
        }));
        EXPECT_TRUE(DM().Searches.Reload(search.Type));
        return id.value_or(0);
    };
    for (const TSearchEntryType type : VehicleCategories)
        add(OpenSearch(type));
    fChanged.ID = 0;
    fChanged.ID = add(fChanged);
    fUnchanged = StoredSearch(*Stored(), sePKW, fChanged.ID).value_or(TSearchEntry());
    fBefore = Holdings();
    ExpectAllThere(fBefore);
}

/// A copy that holds none of the searches and parked vehicles, which a restore of an earlier backup has left.
void FaultMatrix::LeaveACopyOfARestore(bool isOlder)
{
    const QString copy = Program.Folder.Path("vur.vdb.tmp");
    ASSERT_TRUE(QFile::copy(Program.Folder.Path("backup/backup.vdb"), copy));
    {
        TLiteDB earlier(copy, TLiteDB::TOpenMode::CreateUTF16);
        for (const TSearchEntryType type : VehicleCategories) {
            ASSERT_GE(earlier.Exec("DELETE FROM " + SearchTable(type).Name()), 0);
            ASSERT_GE(earlier.Exec("DELETE FROM " + OfferTable(type).Name()), 0);
        }
    }
    const QDateTime newest = QFileInfo(Program.Folder.Path("backup/backup2.vdb")).lastModified();
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) &&
                file.setFileTime(isOlder ? newest.addDays(-3) : newest.addSecs(60), QFile::FileModificationTime));
    if (isOlder)
        Program.Folder.Write("vur.vdb", "");
}

void FaultMatrix::KillTheListSave()
{
    const QString folder = Program.Folders().GetVURVehiclesDir();
    QList<TListFile> files;
    for (const TSearchEntryType type : VehicleCategories) {
        const QString path = QString("%1/%2.dat").arg(folder).arg(CategoryNumber(type));
        TListSnapshot list;
        for (const TDataEntry& offer : LoadListFromFile(path, type).ValueOr({}).Offers)
            list.Rows.append({offer});
        TDataEntry added = SampleOffer(type, 9);
        fAddedToList[type] = added.IntID;
        list.Rows.append({added});
        files.append({path, list});
    }
    const auto save = [](const QList<TListFile>& lists) { std::ignore = SaveListFiles(lists, {}, 1000); };

    // Counted on a copy of the files, which the save changes.
    int renames = 0;
    {
        const TTempFolder copy;
        QList<TListFile> copies = files;
        for (TListFile& file : copies)
            file.Path = copy.Path(QFileInfo(file.Path).fileName());
        const TFileStepWatch watch({".dat.new"}, [&](TFileStep step) { renames += step == TFileStep::Name ? 1 : 0; });
        save(copies);
    }
    // Each category's new file is put in place, and then, once all are, renamed and its name removed in case the rename
    // failed.
    EXPECT_EQ(renames, 3 * ListSaveRenames);
    ASSERT_TRUE(CutOffAt(ListSaveRenames + 2 * Row().StepNumber - 1, TFileStep::Name, {".dat.new"}, [&] {
        save(files);
    })) << "It has fewer steps";
}

void FaultMatrix::QuitBeforeAFailedRoundIsAnswered()
{
    // Only the car feed answers, so that the next answer of a worker after that of its poll is the recorder's.
    for (const TSearchEntryType type : VehicleCategories) {
        if (type != sePKW)
            Program.StandIn.Stall(QString("dt=%1&").arg(CategoryNumber(type)));
    }
    TOtherProgramLock lock(Program.Folders().GetVURDBFile(), 0ms, 0ms, false);
    lock.AwaitLocked();
    TBeforeTheNextAnswer quit;
    QObject::connect(&DM().Intake, &TOfferIntake::Counted, &quit, [&](const TParseCounts& counts) {
        if (counts.VehicleType != sePKW || counts.CounterFiltered == 0)
            return;
        quit.Arm([&] {
            emit Program.Platform.Events().SessionEnding();
            lock.Release();
        });
    });
    Program.StandIn.Deliver(sePKW, {QJsonObject(), QJsonObject()});
    ASSERT_TRUE(WaitUntil([&] { return quit.HasFired(); }));
    EXPECT_EQ(Program.WaitForExit(), 0);
}

void FaultMatrix::SaveTheListsAndQuitOnAFullDisk()
{
    const bool givesUp = Row().Fault == TFault::FullDiskAtTheQuitWithoutTheLists;
    // The dealer saves the lists himself, and the run has listed cars that the files lack.
    DM().Parts.Settings.Set(&TProperties::AutoSaveVehicleLists, false);
    const auto savedIDs = [this](TSearchEntryType type) {
        const QString path = QString("%1/%2.dat").arg(Program.Folders().GetVURVehiclesDir()).arg(CategoryNumber(type));
        QSet<QString> ids;
        for (const TDataEntry& offer : LoadListFromFile(path, type).ValueOr({}).Offers)
            ids.insert(offer.IntID);
        return ids;
    };
    TPerCategory<QSet<QString>> unparked;
    TPerCategory<QSet<QString>> before;
    for (const TSearchEntryType type : VehicleCategories) {
        before[type] = savedIDs(type);
        for (const TRowHandle& row : Cars(type).Rows()) {
            if (!row->CarsData.IsParked)
                unparked[type].insert(row->CarsData.IntID);
        }
    }
    ASSERT_FALSE(QSet<QString>(unparked[sePKW]).subtract(before[sePKW]).isEmpty()) << "The run listed new cars";

    // What is said at the quit stays open to be looked at.
    fWatch.stop();
    fFullDisk.emplace(Program.Folder.Path());
    TMain* window = VisibleWindow<TMain>();
    // From the window, or from the tray.
    const auto quit = [&] {
        if (givesUp)
            window->close();
        else
            Choose(OpenTrayMenu(), {fTexts->Text("frmmain", "quit")});
    };
    quit();
    ClickButton(WaitForWindow<TTaskDialog>(), fTexts->GetMSG(Msg::SaveAndClose));
    TTaskDialog* question = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        question = VisibleWindow<TTaskDialog>();
        return question && FindButton(question, fTexts->GetMSG(Msg::QuitWithoutLists));
    }));
    // The settings, which the quit saves too, are said in front of the question, where the dealer sees it.
    const QString settingsNotSaved = fTexts->GetMSG(Msg::SettingsNotSaved).section(u'%', 0, 0).trimmed();
    QMessageBox* notSaved = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible() && box->text().contains(settingsNotSaved))
                notSaved = box;
        }
        return notSaved != nullptr;
    }));
    DeliverPendingEvents();
    SaveScreenScreenshot(QString("settings-not-saved-at-the-quit-") + Row().Language);
    EXPECT_EQ(notSaved->windowHandle()->transientParent(), question->windowHandle()) << "It stands on the question";
    notSaved->close();
    fWatch.start();
    // A second quit, either way, neither asks anew nor ends the run.
    quit();
    window->close();
    DeliverPendingEvents();
    const auto questions = [] {
        return std::ranges::count_if(QApplication::topLevelWidgets(), [](const QWidget* widget) {
            return widget->isVisible() && qobject_cast<const TTaskDialog*>(widget);
        });
    };
    EXPECT_EQ(questions(), 1);
    EXPECT_TRUE(window->isVisible()) << "The window stays with the question";
    EXPECT_TRUE(VisibleTexts(question).contains(fTexts->GetMSG(Msg::ListsNotSaved)));
    EXPECT_TRUE(VisibleTexts(question).contains(fTexts->GetMSG(Msg::DiskFull))) << VisibleTexts(question).toStdString();
    SaveScreenshot(question, QString("lists-not-saved-at-the-quit-") + Row().Language);
    if (givesUp) {
        ClickButton(question, fTexts->GetMSG(Msg::QuitWithoutLists));
    } else {
        // Asked again while there is no room, and saved once there is.
        ClickButton(question, fTexts->GetMSG(Msg::TryAgain));
        ASSERT_TRUE(WaitUntil([&] {
            question = VisibleWindow<TTaskDialog>();
            return question && FindButton(question, fTexts->GetMSG(Msg::TryAgain));
        }));
        EXPECT_TRUE(window->isVisible());
        fFullDisk.reset();
        ClickButton(question, fTexts->GetMSG(Msg::TryAgain));
    }
    EXPECT_EQ(Program.WaitForExit(), 0);
    for (const TSearchEntryType type : VehicleCategories) {
        const QSet<QString> saved = savedIDs(type);
        EXPECT_TRUE(givesUp ? saved == before[type] : saved.contains(unparked[type])) << type;
    }
}

void FaultMatrix::ListAfterTheBackup()
{
    Launch();
    for (const TSearchEntryType type : {sePKW, seBike})
        Deliver({QJsonObject(), QJsonObject()}, type);
    Quit();
    ASSERT_EQ(Backups(), fBackups) << "No backup holds them";
}

void FaultMatrix::KillTheWork()
{
    const bool restores = Row().Fault == TFault::KilledRestore;
    if (restores)
        Program.Folder.Write("vur.vdb", "");
    const auto work = [restores](const TDBBackup& backup) {
        std::ignore = restores ? backup.RestoreVURBackUpFile(backup.GetNewestVURBackupFile()) : backup.MakeDBBackup();
    };
    const QStringList files = {"vur.", "/backup/"};

    // Counted on a copy of the files, which the work changes.
    int steps = 0;
    {
        const TTempFolder copy;
        for (const char* name : {"vur.vdb", "backup/backup.vdb", "backup/backup2.vdb"})
            copy.Write(name, Program.Folder.Read(name));
        const TFileStepWatch watch(files, [&](TFileStep step) { steps += step == Row().Step ? 1 : 0; });
        work(TDBBackup(copy.Path("vur.vdb"), copy.Path("backup")));
    }
    if (Row().Step == TFileStep::Name) {
        EXPECT_EQ(steps, restores ? RestoreRenames : BackupRenames) << "A row for each rename";
    }
    const int step = Row().StepNumber > 0 ? Row().StepNumber : steps + 1 + Row().StepNumber;
    const TDBBackup backup(Program.Folders().GetVURDBFile(), Program.Folders().GetVURBackupDir());
    ASSERT_TRUE(CutOffAt(step, Row().Step, files, [&] { work(backup); })) << "It has fewer steps";
    // The backup that was cut off is made again at the next chance, as after every failure.
    if (!restores)
        Program.ChangeSettings([](TProperties& settings) { settings.LastBackup = 0; });
}

void FaultMatrix::SendUnusableLastIDs()
{
    const QList<QByteArray> lastIDs = UnusableLastIDs();
    // Each step ends with a car just listed, so that the car job is in its pause while the next answer is scripted.
    DeliverOne();
    QStringList sent;
    for (const QByteArray& lastID : lastIDs) {
        // Two new items, which the service also holds after the last usable id and sends again to the next poll.
        const QJsonArray items = Program.StandIn.Deliver(sePKW, {QJsonObject(), QJsonObject()});
        Program.StandIn.Answer(
            "dt=1&", 200,
            R"({"items":)" + QJsonDocument(items).toJson(QJsonDocument::Compact) + R"(,"lid":)" + lastID + "}", 1);
        DeliverOne();
        for (const QJsonValue item : items)
            sent << item["intid"].toString();
    }
    for (const QString& id : sent)
        EXPECT_TRUE(Cars().FindNodeByIntID(id)) << id.toStdString();
}

void FaultMatrix::End()
{
    if (Row().Fault == TFault::ReadOnlyFileWritableUnderALock && fReadOnly) {
        // Writable first, as the other program has to be able to take the file for itself.
        fReadOnly.reset();
        fLock = std::make_unique<TOtherProgramLock>(Program.Folders().GetVURDBFile(), 0ms, RealHold(),
                                                    RealHold() == Row().Length);
        fLock->AwaitLocked();
        EXPECT_FALSE(DM().Searches.Reload(sePKW)) << "Read at the reopen, under the lock";
    }
    fFullDisk.reset();
    fReadOnly.reset();
    fIsOn = false;
}

void FaultMatrix::Watch()
{
    if (fLock && fLock->HasHeld() && !fLock->IsReleased()) {
        Clock.Advance(Row().Length - RealHold());
        fLock->Release();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            if (Row().When == TWhen::BeforeTheFeed && box->text().contains(fTexts->GetMSG(Msg::SearchesNotRead)))
                SaveScreenshot(box, QString("searches-not-read-") + Row().Language);
            if (box->text().contains(fTexts->GetMSG(Msg::BackupsSetAside).section(u'%', 0, 0)))
                SaveScreenshot(box, QString("backups-set-aside-") + Row().Language);
            fSaid << box->text();
            box->close();
        } else if (auto* dialog = qobject_cast<TTaskDialog*>(window)) {
            AnswerTaskDialog(dialog);
        }
    }
}

void FaultMatrix::AnswerTaskDialog(TTaskDialog* dialog)
{
    QStringList commands;
    for (const QCommandLinkButton* command : dialog->findChildren<QCommandLinkButton*>())
        commands << command->text();
    const QString newest = fTexts->GetMSG(Msg::RestoreNewest);
    if (commands.contains(newest)) {
        EXPECT_EQ(commands.first(), newest) << "The newest backup comes first";
    }
    if (const QString skip = fTexts->GetMSG(Msg::SkipMissed); commands.contains(skip)) {
        if (Row().When == TWhen::BeforeTheFeed && !std::exchange(fHasStruck, true)) {
            Begin();
            SaveScreenshot(dialog, QString("missed-question-") + Row().Language);
        }
        Click(FindButton(dialog, skip));
        return;
    }
    // The question after a failed save of the lists is the row's own.
    if (commands.contains(fTexts->GetMSG(Msg::QuitWithoutLists)))
        return;
    const QString tryAgain = fTexts->GetMSG(Msg::TryAgain);
    if (commands.contains(tryAgain) && !std::exchange(fWasBusyShown, true)) {
        // A file that another program holds is no damage, and is never offered a backup in its place.
        EXPECT_EQ(commands, QStringList({tryAgain, fTexts->GetMSG(Msg::Quit)}));
        EXPECT_FALSE(commands.join(u' ').contains("icherung")) << "German for a backup";
        EXPECT_FALSE(commands.join(u' ').contains("backup", Qt::CaseInsensitive));
        // The engine's reason in the details, in the dealer's language.
        QStringList details;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            details << label->text();
        EXPECT_TRUE(details.join(u'\n').contains(fTexts->GetMSG(Msg::DatabaseLocked)))
            << qPrintable(details.join(u'\n'));
        SaveScreenshot(dialog, QString("database-busy-") + Row().Language);
    }
    if (const QString anew = fTexts->GetMSG(Msg::NewDatabase); commands.contains(anew)) {
        EXPECT_EQ(commands.first(), anew) << "Only where no backup can be restored";
        SaveScreenshot(dialog, QString("backups-unusable-") + Row().Language);
    }
    for (const Msg answer :
         {Msg::RestoreNewest, Msg::NewDatabase, Msg::RestartAndRestore, Msg::Restore, Msg::TryAgain}) {
        if (commands.contains(fTexts->GetMSG(answer)) && (answer != Msg::TryAgain || HasEnded())) {
            Click(FindButton(dialog, fTexts->GetMSG(answer)));
            return;
        }
    }
}

bool FaultMatrix::WasSaid(Msg message) const
{
    const QString text = fTexts->GetMSG(message).section(u'%', 0, 0);
    return std::ranges::any_of(fSaid, [&](const QString& said) { return said.contains(text); });
}

THoldings FaultMatrix::Holdings() const
{
    const std::unique_ptr<TDBHandling> db = Stored();
    THoldings holdings{};
    for (const TSearchEntryType type : VehicleCategories)
        holdings[type] = {int(db->Searches.GetSearchEntries(type, false).ValueOr({}).size()),
                          StoredParkedCount(*db, type)};
    return holdings;
}

std::map<QString, std::pair<int, int>> FaultMatrix::Backups() const
{
    std::map<QString, std::pair<int, int>> backups;
    for (const char* name : {"backup/backup.vdb", "backup/backup2.vdb"}) {
        if (!QFile::exists(Program.Folder.Path(name)))
            continue;
        TDBHandling backup(Program.Folder.Path(name), Clock);
        int searches = 0;
        int parked = 0;
        for (const TSearchEntryType type : VehicleCategories) {
            searches += int(backup.Searches.GetSearchEntries(type, false).ValueOr({}).size());
            parked += StoredParkedCount(backup, type);
        }
        backups[name] = {searches, parked};
    }
    return backups;
}

void FaultMatrix::StartRun(QStringList arguments)
{
    for (;;) {
        Program.Start(arguments);
        if (!WaitUntil([this] { return Program.HasEnded() || VisibleWindow<TLoginDialog>(); }))
            throw std::runtime_error("No login");
        if (!Program.HasEnded()) {
            TTestProgram::LogIn();
            if (Row().When == TWhen::AfterLogin && Row().Fault == TFault::Lock && !fLock)
                Begin();
        }
        ASSERT_TRUE(WaitUntil(
            [this] {
                const TMain* window = VisibleWindow<TMain>();
                return Program.HasEnded() || (window && window->Parts().StartUp.IsFinished());
            },
            120s));
        if (!Program.HasEnded())
            break;
        // The program asked to be started again, to restore a backup.
        ASSERT_EQ(Program.WaitForExit(), 0);
        ASSERT_FALSE(Program.Platform.Desktop().Programs.isEmpty());
        arguments = Program.Platform.Desktop().Programs.takeLast().mid(1);
    }
    AwaitWindow();
}

void FaultMatrix::Work()
{
    for (const TSearchEntryType type : VehicleCategories)
        fOffers << DeliverOne(type == sePKW ? DealersCar : QJsonObject(), type);
    fParked = fOffers.first();
    fParkedOffer = fParked->CarsData;
    fIsParked = DM().Parking.Park({fParked}, {});
    fChanged.HasAllWheel = true;
    fChanged.Country = "Österreich";
    fIsStored =
        DM().Searches.Store(sePKW, [&](TSearchStore& store) { return store.UpdateSearchEntry(fChanged).Status(); });
    if (!fIsParked || !fIsStored) {
        EXPECT_TRUE(WaitUntil([this] { return WasSaid(Msg::CouldNotSave); }));
    }
    for (const Msg message : Row().Said)
        EXPECT_TRUE(WaitUntil([&] { return WasSaid(message); })) << int(message);
}

void FaultMatrix::ExpectAllThere(const THoldings& holdings) const
{
    for (const TSearchEntryType type : VehicleCategories) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(WaitUntil([&] {
            return std::pair(DM().Lists.Masks(type).Count(), DM().Lists.Parking(type).Count()) == holdings[type];
        }));
    }
}

void FaultMatrix::ExpectTheFeedRunsAndListsEachOfferOnce()
{
    for (const TSearchEntryType type : VehicleCategories) {
        SCOPED_TRACE(type);
        DeliverOne({}, type);
        QStringList ids;
        for (const TRowHandle& row : Cars(type).Rows())
            ids << row->CarsData.IntID;
        EXPECT_EQ(ids.size(), QSet(ids.begin(), ids.end()).size());
    }
}

void FaultMatrix::ExpectTheRowsOfTheFile() const
{
    const std::unique_ptr<TDBHandling> stored = Stored();
    for (const TSearchEntryType type : VehicleCategories) {
        for (const TRowHandle& row : Cars(type).Rows()) {
            EXPECT_TRUE(WaitUntil([&] { return row->ID() > 0; })) << "Its feed id is recorded";
            const TDataEntry named = StoredOffer(*stored, type, row->ID()).value_or(TDataEntry());
            EXPECT_EQ(named.IntID, row->CarsData.IntID) << row->CarsData.IntID.toStdString();
            EXPECT_FALSE(named.IsParked) << "The watch list's row: " << row->CarsData.IntID.toStdString();
            // Parking gives a vehicle a row of its own, and without the filter each listing of an offer has one.
            if (Row().FiltersDuplicates) {
                EXPECT_EQ(
                    CountRows(stored->DB, OfferTable(type).Name(), "IntID = ? AND IsParked = 0", {row->CarsData.IntID})
                        .ValueOr(0),
                    1)
                    << "Stored once: " << row->CarsData.IntID.toStdString();
            }
        }
    }
}

} // namespace

TEST_P(FaultMatrix, LosesNothingRepeatsNothingAndSaysWhatFailed)
{
    if (Row().When == TWhen::BeforeStart)
        Begin();
    // Long enough off for the start to ask about the missed cars.
    if (Row().When == TWhen::BeforeTheFeed)
        Clock.Advance(10min);
    StartRun();
    if (Row().Fault == TFault::NoFileAndUnusableBackups) {
        const QStringList aside = QDir(Program.Folder.Path("backup")).entryList({"unusable-*"}, QDir::Dirs);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(QDir(Program.Folder.Path("backup/" + aside.first())).entryList(QDir::Files),
                  QStringList({"backup.vdb", "backup2.vdb"}));
        EXPECT_TRUE(WaitUntil([&] {
            return std::ranges::any_of(fSaid, [&](const QString& said) { return said.contains(aside.first()); });
        })) << "The dealer is told where";
        MakeTheSearchesAnew();
    }
    if (Row().Fault == TFault::ParkedBesideARestoredRow)
        RemoveARestoredRow();
    if (Row().Fault == TFault::Lock && Row().When == TWhen::AfterLogin) {
        EXPECT_LE(DM().Parts.DB.DB.WaitsInVain(), 1) << "A lock costs the window one wait";
    }
    // The start says what it could not load.
    const THoldings atTheStart = [this] {
        THoldings shown{};
        for (const TSearchEntryType type : VehicleCategories)
            shown[type] = {DM().Lists.Masks(type).Count(), DM().Lists.Parking(type).Count()};
        return shown;
    }();
    if (atTheStart != fBefore) {
        EXPECT_TRUE(WaitUntil([this] { return WasSaid(Msg::StartUpIncomplete); }));
    }
    // The engine's reasons in the dealer's language.
    if (QString(Row().Language) == "Deutsch") {
        for (const QString& said : fSaid)
            EXPECT_FALSE(said.contains("database is locked")) << qPrintable(said);
    }
    // Only another program's lock can keep what the file holds from the window.
    if (Row().Fault != TFault::Lock) {
        EXPECT_EQ(atTheStart, fBefore);
    }
    EXPECT_FALSE(QFile::exists(Program.Folder.Path("vur.vdb.tmp"))) << "No copy of a restore outlasts the start";
    if (Row().Fault == TFault::KilledListSave) {
        for (const TSearchEntryType type : VehicleCategories)
            EXPECT_TRUE(WaitUntil([&] { return bool(Cars(type).FindNodeByIntID(fAddedToList[type])); })) << type;
        EXPECT_EQ(QDir(Program.Folders().GetVURVehiclesDir()).entryList({"*.new*"}), QStringList());
    }

    if (Row().When == TWhen::DuringRun) {
        Begin();
        // No connection survives a sleep, and the feed starts anew under the lock.
        if (fLock)
            emit Program.Platform.Events().Resumed();
    }
    Work();
    if (!Row().LastsTheRun) {
        End();
        ASSERT_TRUE(WaitUntil([this] { return HasEnded(); }, 120s));
    }
    // A lock that the start outlasts is no question; one that outlasts the start is asked about.
    EXPECT_TRUE(Row().AsksToWait ? fWasBusyShown : !fWasBusyShown || Row().Length > WorkerPatience);

    if (!Row().LastsTheRun) {
        // Writes work again once the fault has ended.
        EXPECT_TRUE(fIsParked || DM().Parking.Park({fParked}, {}));
        EXPECT_TRUE(fIsStored || DM().Searches.Store(sePKW, [&](TSearchStore& store) {
            return store.UpdateSearchEntry(fChanged).Status();
        }));
        fIsParked = fIsStored = true;
        for (const TRowHandle& offer : fOffers)
            EXPECT_TRUE(WaitUntil([&] { return !offer || offer->ID() > 0; })) << "Its feed id is recorded";
    }
    THoldings expected = fBefore;
    expected[sePKW].second += fIsParked ? 1 : 0;
    ExpectAllThere(expected);
    ExpectTheFeedRunsAndListsEachOfferOnce();
    if (Row().When == TWhen::AtTheQuit)
        Begin();
    else
        Quit();
    End();

    Program.StandIn.Stall("GETDATA");
    // A fault that lasted the run may have the start restore a backup, or the dealer ask for one.
    StartRun(Row().Fault == TFault::ReplacedByAFileWithoutWork ? QStringList{RestoreSwitch} : QStringList());
    ExpectAllThere(expected);
    ExpectTheRowsOfTheFile();
    const std::unique_ptr<TDBHandling> stored = Stored();
    const TSearchEntry search = StoredSearch(*stored, sePKW, fChanged.ID).value_or(TSearchEntry());
    EXPECT_EQ(std::pair(search.HasAllWheel, search.Country),
              fIsStored ? std::pair(true, QString("Österreich"))
                        : std::pair(fUnchanged.HasAllWheel, fUnchanged.Country));
    if (fIsParked) {
        const TRowHandle row = DM().Lists.Parking(sePKW).FindNodeByIntID(fParkedOffer.IntID);
        ASSERT_TRUE(row);
        EXPECT_EQ(std::tuple(row->CarsData.SEID, row->CarsData.Country, row->CarsData.Distance),
                  std::tuple(fParkedOffer.SEID, fParkedOffer.Country, fParkedOffer.Distance));
    }
    TStoredLayout layout(stored->DB);
    for (const QString table : {"vurdata", "vursearches", "vurdata_bike", "vursearches_bike"})
        EXPECT_TRUE(layout.Lacking(table).isEmpty()) << table.toStdString();
    // A restore that was cut off has been finished, by itself, by the start or by the rescue.
    EXPECT_EQ(QFile::exists(Program.Folder.Path("vur.old")),
              (WasSaid(Msg::Restored) && Row().Fault != TFault::MissingFile) || Row().Fault == TFault::KilledRestore)
        << "The replaced file is kept";
    for (const auto& [name, holds] : fBackups) {
        const std::pair<int, int> now = Backups()[name];
        EXPECT_TRUE(now.first >= holds.first && now.second >= holds.second) << name.toStdString();
    }
    Quit();
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrix, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<TCase>& row) { return std::string(row.param.Name); });
