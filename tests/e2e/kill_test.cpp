#include "db/db_backup.h"
#include "support/program/dealer_test.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>

#include <iostream>

namespace {

constexpr int UsualRounds = 6;
constexpr int LongestWorkMs = 1500;

enum TMoment { AtWork, InATransaction, DuringTheStart, MomentCount };

class Kill : public TDealerTest
{
protected:
    void StartDealer()
    {
        fLines.clear();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A killed process does not tidy up.
        environment.insert("TMPDIR", fScratch.Path());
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

        QElapsedTimer start;
        start.start();
        FollowUntil([this] { return fLines.contains("started"); });
        fStartMs = start.elapsed() + 1;
        FollowForUpTo(LongestWorkMs);
        // A transaction is over too soon for any pause between two looks.
        const QDeadlineTimer limit(5s);
        while (moment == InATransaction && !HasJournal() && !limit.hasExpired()) {
        }
    }

    void KillDealer()
    {
        ASSERT_FALSE(fDealer.waitForFinished(0) || fDealer.state() == QProcess::NotRunning) << "It ended by itself";
        fDealer.kill();
        ASSERT_TRUE(fDealer.waitForFinished());
        Read();

        const qsizetype started = fLines.indexOf("started");
        if (started >= 0) {
            const QSet<QString> lost = Shown - QSet(fLines.cbegin(), fLines.cbegin() + started);
            ASSERT_EQ(lost.values(), QStringList());
            fLines.removeAt(started);
        }
        Shown += QSet(fLines.cbegin(), fLines.cend());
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
    // The round after the last only shows what that one has left.
    for (int round = 0; round <= rounds; ++round) {
        SCOPED_TRACE(round);
        StartDealer();
        AwaitMoment(round < rounds ? static_cast<TMoment>(round % MomentCount) : AtWork);
        ASSERT_NO_FATAL_FAILURE(KillDealer());
        brokenOff += HasJournal();
        ASSERT_EQ(Program.StoredSettings().Company, "Autohaus Beispiel");
        Program.StandIn.ForgetReceived();
    }

    const TDBBackup backup(Program.Folders().GetVURDBFile(), Program.Folders().GetVURBackupDir());
    EXPECT_TRUE(!backup.HasBackup() ||
                TLiteDB(backup.GetLastVURBackupFile(), TLiteDB::TOpenMode::ReadOnly).CheckIntegrety());
    std::cout << rounds << " rounds, " << brokenOff << " of them ended in a transaction; "
              << Shown.values().filter("search").size() << " searches and " << Shown.values().filter("parked").size()
              << " parked vehicles kept\n";
}
