#include "db/db_backup.h"
#include "db/table.h"
#include "support/program/dealer_test.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>

#include <iostream>

namespace {

constexpr int UsualRounds = 6;
constexpr int LongestWorkMs = 1500;

enum TMoment { AtWork, InATransaction, DuringTheStart, InARestore, InABackup, InTheListsSaveAtTheQuit, MomentCount };

/// The renames and removals of a restore, and more writes than a restore or a backup of this size makes.
constexpr int RestoreNameSteps = 8;
constexpr int MostWriteSteps = 40;
/// The lists' save first puts each category's new file in place, which the next start cannot take for a complete save,
/// then renames each over the old one and removes its name; the quit's kill comes in that second part.
constexpr int ListSaveWrittenSteps = int(VehicleCategories.size());
constexpr int ListSaveNameSteps = 2 * int(VehicleCategories.size());

class Kill : public TDealerTest
{
protected:
    /// `dieAt` tells the dealer where to kill itself, in the form that busy_dealer reads.
    void StartDealer(const QString& dieAt = {}, int quitAfterMs = 0)
    {
        fLines.clear();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A killed process does not tidy up.
        environment.insert("TMPDIR", fScratch.Path());
        environment.insert("VUR_DIE_AT", dieAt);
        environment.insert("VUR_QUIT_AFTER", QString::number(quitAfterMs));
        fDealer.setProcessEnvironment(environment);
        fDealer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        fDealer.start(Program.Folders().ProgramFile("busy_dealer"), {Program.Folder.Path()});
    }

    /// Reads what the dealer reports until the condition holds or the process has ended.
    void FollowUntil(const std::function<bool()>& condition)
    {
        while (!condition() && !fDealer.waitForFinished(1) && fDealer.state() != QProcess::NotRunning)
            Read();
        Read();
    }

    void FollowForUpTo(qint64 milliseconds)
    {
        const QDeadlineTimer moment(QRandomGenerator::global()->bounded(milliseconds));
        FollowUntil([&] { return moment.hasExpired(); });
    }

    void AwaitMoment(TMoment moment)
    {
        if (moment == DuringTheStart)
            return FollowForUpTo(fStartMs);
        if (moment == InARestore)
            return FollowUntil([this] { return fLines.contains("started"); });
        if (moment == InTheListsSaveAtTheQuit)
            return FollowUntil([] { return false; });

        QElapsedTimer start;
        start.start();
        FollowUntil([this] { return fLines.contains("started"); });
        fStartMs = start.elapsed() + 1;
        // A backup is one chore among eight.
        FollowForUpTo(moment == InABackup ? 4 * LongestWorkMs : LongestWorkMs);
        // A transaction is over too soon for any pause between two looks.
        const QDeadlineTimer limit(5s);
        while (moment == InATransaction && !HasJournal() && !limit.hasExpired()) {
        }
    }

    /// Answers whether the dealer had killed itself already.
    bool KillDealer(bool mayHaveDied = false)
    {
        const bool hasDied = fDealer.waitForFinished(0) || fDealer.state() == QProcess::NotRunning;
        EXPECT_TRUE(mayHaveDied || !hasDied) << "It ended by itself";
        EXPECT_TRUE(!hasDied || fDealer.exitStatus() == QProcess::CrashExit) << "It ended by itself";
        fDealer.kill();
        fDealer.waitForFinished();
        EXPECT_EQ(fDealer.state(), QProcess::NotRunning);
        Read();

        TakeLiveLists(fLines.indexOf("started"));
        const qsizetype started = fLines.indexOf("started");
        if (started >= 0) {
            const QSet<QString> lost = Shown - QSet(fLines.cbegin(), fLines.cbegin() + started);
            EXPECT_EQ(lost.values(), QStringList());
            fLines.removeAt(started);
        }
        fLines.removeAll("restored");
        Shown += QSet(fLines.cbegin(), fLines.cend());
        return hasDied;
    }

    /// Backs up what the database holds, and then takes the database away as a fault of the disk would, by turns as a
    /// missing file and as one byte.
    void LoseTheDatabase(bool asMissing) const
    {
        const TFolders folders = Program.Folders();
        const TDBBackup backup(folders.GetVURDBFile(), folders.GetVURBackupDir());
        if (backup.AtTheStart() != TDBStartStep::Open)
            return;
        {
            // The engine plays back what a killed transaction left.
            const TLiteDB rolledBack(folders.GetVURDBFile(), TLiteDB::TOpenMode::CreateUTF16);
        }
        ASSERT_TRUE(backup.MakeDBBackup());
        if (asMissing)
            QFile::remove(folders.GetVURDBFile());
        else
            Program.Folder.Write("vur.vdb", "x");
    }

    /// Checks that a start brings back each offer of the live lists that the last quit kept, and takes the dealer's
    /// lines about the live lists, which change by themselves, out of what it shows.
    void TakeLiveLists(qsizetype started)
    {
        const auto offers = [this](const QString& word, qsizetype before) {
            QSet<QString> found;
            for (const QString& line : fLines.mid(0, before)) {
                if (line.startsWith(word + u' '))
                    found << line.sliced(word.size() + 1);
            }
            return found;
        };
        if (started >= 0) {
            const QSet<QString> lost = fKept - offers("listed", started);
            EXPECT_EQ(lost.values(), QStringList()) << "Lost from the live lists";
            fKept.clear();
        }
        if (const QSet<QString> kept = offers("kept", fLines.size()); !kept.isEmpty())
            fKept = kept;
        fLines.removeIf([](const QString& line) { return line.startsWith("listed ") || line.startsWith("kept "); });
    }

    /// Where a restore or backup round kills the dealer: at each rename by turns, and at a write chosen at random.
    static QString StepToDieAt(TMoment moment, int round)
    {
        const int turn = round / MomentCount;
        const QString where = moment == InARestore ? "vur.vdb.tmp,vur.old" : "/backup/";
        if (turn % 2 == 0)
            return QString("name %1 %2").arg(1 + turn / 2 % RestoreNameSteps).arg(where);
        return QString("content %1 %2").arg(1 + QRandomGenerator::global()->bounded(MostWriteSteps)).arg(where);
    }

    /// The searches of the newest backup, and whether every backup is sound.
    std::pair<int, bool> Backups() const
    {
        const TDBBackup backup(Program.Folders().GetVURDBFile(), Program.Folders().GetVURBackupDir());
        bool areSound = true;
        for (const QString& file : {backup.GetLastVURBackupFile(), backup.GetNewestVURBackupFile()})
            areSound &= !QFile::exists(file) || TLiteDB(file, TLiteDB::TOpenMode::ReadOnly).CheckIntegrety();
        TLiteDB newest(backup.GetNewestVURBackupFile(), TLiteDB::TOpenMode::ReadOnly);
        int searches = 0;
        for (const TSearchEntryType type : VehicleCategories)
            searches += static_cast<int>(
                newest.GetResult("SELECT count(*) FROM " + SearchTable(type).Name()).FieldAsInteger(0));
        return {searches, areSound};
    }

    bool HasJournal() const { return QFileInfo(Program.Folder.Path("vur.vdb-journal")).size() > 0; }

    /// The searches and parked vehicles of all rounds so far.
    QSet<QString> Shown;

private:
    void Read()
    {
        while (fDealer.canReadLine())
            fLines << fDealer.readLine().trimmed();
    }

    TTempFolder fScratch;
    /// The offers of the live lists at the last quit.
    QSet<QString> fKept;
    QProcess fDealer;
    QStringList fLines;
    qint64 fStartMs = 1;
};

} // namespace

TEST_F(Kill, AtAnyMomentLosesNoSearchAndNoParkedVehicle)
{
    Program.ChangeSettings([](TProperties& settings) {
        settings.AutoSaveVehicleLists = true;
        settings.EnableDuplicateFilter = true;
        settings.MaxCars = settings.MaxCarsParking = 10'000;
        settings.Company = "Autohaus Beispiel";
    });
    for (const TSearchEntryType type : VehicleCategories)
        AddSearch(OpenSearch(type));
    Program.StandIn.Control("rate", {{"perminute", 1200}});

    const int asked = qEnvironmentVariableIntValue("VUR_KILL_ROUNDS");
    const int rounds = asked > 0 ? asked : UsualRounds;
    int brokenOff = 0;
    QMap<TMoment, int> selfKilled;
    int backedUpSearches = 0;
    // The round after the last only shows what that one has left.
    for (int round = 0; round <= rounds; ++round) {
        SCOPED_TRACE(round);
        const TMoment moment = round < rounds ? static_cast<TMoment>(round % MomentCount) : AtWork;
        const bool diesInAStep = moment == InARestore || moment == InABackup || moment == InTheListsSaveAtTheQuit;
        if (moment == InARestore) {
            ASSERT_NO_FATAL_FAILURE(LoseTheDatabase(round / MomentCount % 2 == 0));
        }
        if (moment == InTheListsSaveAtTheQuit)
            StartDealer(
                QString("name %1 .dat.new").arg(ListSaveWrittenSteps + 1 + round / MomentCount % ListSaveNameSteps),
                1 + QRandomGenerator::global()->bounded(LongestWorkMs));
        else
            StartDealer(diesInAStep ? StepToDieAt(moment, round) : QString());
        AwaitMoment(moment);
        selfKilled[moment] += KillDealer(diesInAStep);
        ASSERT_FALSE(HasFailure());
        brokenOff += HasJournal();
        ASSERT_EQ(Program.StoredSettings().Company, "Autohaus Beispiel");
        Program.StandIn.ForgetReceived();

        const auto [searches, areSound] = Backups();
        EXPECT_TRUE(areSound);
        EXPECT_GE(searches, backedUpSearches) << "A good backup was lost";
        backedUpSearches = std::max(backedUpSearches, searches);
    }

    std::cout << rounds << " rounds, " << brokenOff << " of them ended in a transaction, " << selfKilled[InARestore]
              << " in a restore, " << selfKilled[InABackup] << " in a backup and "
              << selfKilled[InTheListsSaveAtTheQuit] << " in the lists' save at the quit; "
              << Shown.values().filter("search").size() << " searches and " << Shown.values().filter("parked").size()
              << " parked vehicles kept\n";
}
