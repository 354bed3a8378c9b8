/*
 * Runs backups, restores and the decision at the start against real SQLite files in a test folder.
 * SetVersion gives the database a number, and Files lists names with these numbers, so one string
 * shows which content ended up where. Of the two backups, backup.vdb is the older and backup2.vdb
 * the newer; a database replaced by a restore goes on as vur.old. Besides the plain cases, the
 * tests put damaged, locked or foreign files in place. Others cut the work off at one step after
 * another and check what the next start makes of the remains.
 */
#include "backups.h"
#include "platform/file_identity.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

TEST_F(Backup, TwoGenerationsRotateOnlyAfterSuccess)
{
    int version = 0;
    // The first backup takes backup.vdb and the second backup2.vdb. The third pushes 1 out: 2
    // moves to backup.vdb and 3 becomes backup2.vdb.
    for (const char* files : {"backup.vdb=1", "backup.vdb=1 backup2.vdb=2", "backup.vdb=2 backup2.vdb=3"}) {
        SetVersion(++version);
        ASSERT_TRUE(backup.MakeDBBackup());
        EXPECT_EQ(Files("backup"), files);
    }

    // What something else made of the file during the run.
    const struct
    {
        const char* Fault;
        std::function<void()> Make;
    } faults[] = {
        {"no database", [this] { folder.Write("vur.vdb", QByteArray(4096, 'x')); }},
        {"emptied", [this] { folder.Write("vur.vdb", ""); }},
        {"without the program's tables",
         [this] { TLiteDB(folder.Path("vur.vdb"), TLiteDB::TOpenMode::CreateUTF16).Exec("CREATE TABLE t (a)"); }},
        {"damaged", [this] { DamageAPageOfTheSearches(); }},
    };
    // A backup that rotated first and looked at the database afterwards would lose 2 here, so the
    // listing has to stay the same after each fault.
    for (const auto& [fault, make] : faults) {
        RemoveDatabase();
        make();
        EXPECT_FALSE(backup.MakeDBBackup()) << fault;
        EXPECT_EQ(Files("backup"), "backup.vdb=2 backup2.vdb=3") << fault;
    }
}

TEST_F(Backup, BackupsAreToldApartByTheirNamesWhateverTheirDates)
{
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    // The dealer removed the older one.
    ASSERT_TRUE(QFile::remove(folder.Path("backup/backup.vdb")));
    // Now backup2.vdb=2 stands alone. Version 3 may not simply fill the free name, as the newer
    // content would then sit under the older name; 2 has to move down first.
    SetVersion(3);
    ASSERT_TRUE(backup.MakeDBBackup());
    EXPECT_EQ(Files("backup"), "backup.vdb=2 backup2.vdb=3");
    EXPECT_EQ(backup.NewestSoundBackup().value().Path, folder.Path("backup/backup2.vdb"));

    // A date that makes the older name look the newer file, as a clock that stood behind leaves it, tells nothing.
    SetWritten(folder.Path("backup/backup2.vdb"), QDateTime::currentDateTime().addDays(-2));
    EXPECT_EQ(backup.NewestSoundBackup().value().Path, folder.Path("backup/backup2.vdb"));
    EXPECT_EQ(backup.GetNewestVURBackupFile(), folder.Path("backup/backup2.vdb"));
    // Going by dates, backup2.vdb with 3 would be the older file and be pushed out. Going by
    // names, 2 goes and 3 moves down.
    SetVersion(4);
    ASSERT_TRUE(backup.MakeDBBackup());
    EXPECT_EQ(Files("backup"), "backup.vdb=3 backup2.vdb=4") << "The older one is pushed out";
}

TEST_F(Backup, ABackupThatAnotherProgramHoldsIsWaitedForAndNeverPassedOver)
{
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    const QString newest = folder.Path("backup/backup2.vdb");
    TLiteDB other(newest, TLiteDB::TOpenMode::CreateUTF16);
    // The exclusive lock keeps other connections from reading the file, so its content can be
    // neither confirmed nor ruled out.
    ASSERT_GE(other.Exec("BEGIN EXCLUSIVE"), 0);
    // Without patience the answer is the newest file, marked as held. Falling back to version 1
    // would offer older data although the newer may be sound.
    const std::optional<TBackupFile> held = backup.NewestSoundBackup();
    ASSERT_TRUE(held);
    EXPECT_EQ(std::pair(held->Path, held->Kind.State), std::pair(newest, TDBFileState::Held));

    // The lock ends after 300 ms, within the time that WorkerPatience has to allow.
    std::thread letGo([&other] {
        std::this_thread::sleep_for(300ms);
        other.Exec("COMMIT");
    });
    const std::optional<TBackupFile> waited = backup.NewestSoundBackup(WorkerPatience);
    // Joined before the next ASSERT, which may return from the test: destroying a thread that is
    // still joinable ends the process.
    letGo.join();
    ASSERT_TRUE(waited);
    EXPECT_EQ(std::pair(waited->Path, waited->Kind.State), std::pair(newest, TDBFileState::Sound));
}

TEST_F(Backup, UnusableBackupsAreSetAsideWhereNoLaterBackupReachesThem)
{
    folder.Write("backup/backup.vdb", "");
    folder.Write("backup/backup2.vdb", QByteArray(4096, 'x'));
    // A journal belongs to its database by name, so it has to move along with backup2.vdb.
    folder.Write("backup/backup2.vdb-journal", "journal");
    const QDateTime now(QDate(2026, 12, 30), QTime(9, 15, 7));
    const TResult<QString> aside = backup.SetAsideBackups(now);
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, folder.Path("backup/unusable-2026-12-30-091507"));
    EXPECT_EQ(QDir(*aside).entryList(QDir::Files), QStringList({"backup.vdb", "backup2.vdb", "backup2.vdb-journal"}));
    // With no backup left under the usual names, a database file that does not exist is a first
    // start and calls for no rescue.
    EXPECT_FALSE(backup.HasAnyBackup());
    EXPECT_EQ(backup.AtTheStart(), TDBStartStep::Open) << "A new database";

    // Three backups fill both names and rotate once, so they would overwrite anything still within
    // their reach.
    for (const int version : {1, 2, 3}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    EXPECT_EQ(QDir(*aside).entryList(QDir::Files), QStringList({"backup.vdb", "backup2.vdb", "backup2.vdb-journal"}));
    EXPECT_EQ(folder.Read("backup/unusable-2026-12-30-091507/backup2.vdb"), QByteArray(4096, 'x'));
    // The same time gives the same folder name. As that is taken, "-1" is added and the first
    // folder stays untouched.
    EXPECT_EQ(backup.SetAsideBackups(now).ValueOr({}), *aside + "-1") << "Each time a folder of its own";
}

TEST_F(Backup, ARestoreTakesTheOlderOneAndKeepsEveryReplacedFile)
{
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    for (const int version : {3, 4, 5}) {
        SetVersion(version);
        // Without an argument the older backup is restored, which is version 1 each time.
        ASSERT_TRUE(backup.RestoreVURBackUpFile());
    }
    // The latest replaced file is the plain vur.old. The second restore moved 3 to vur.old.1 and
    // the third moved 4 to vur.old.2, so among the numbered ones a higher number is more recent.
    EXPECT_EQ(Files(), "vur.old=5 vur.old.1=3 vur.old.2=4 vur.vdb=1");

    folder.Write("vur.vdb-journal", "journal");
    ASSERT_TRUE(backup.RestoreVURBackUpFile());
    // Left beside the restored file, the journal of the replaced one could be played back into
    // content it does not belong to.
    EXPECT_EQ(folder.Read("vur.old-journal"), "journal");
    EXPECT_FALSE(QFile::exists(folder.Path("vur.vdb-journal")));
}

TEST_F(Backup, AWriteAheadLogGoesWithItsFile)
{
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    const QString database = folder.Path("vur.vdb");
    for (const int last : {7, 8}) {
        SCOPED_TRACE(last);
        // Clears the database with its side files, so that the second round starts without
        // anything from the first.
        for (const QString& name : FilesOfDatabase(database))
            QFile::remove(name);
        ASSERT_NO_FATAL_FAILURE(LeaveAWriteAheadLog(folder, 3, last));
        // Confirms the starting point: the same 7 and 8 are looked for under the replaced names at
        // the end.
        ASSERT_EQ(Version("vur.vdb"), QString::number(last));
        ASSERT_TRUE(backup.RestoreVURBackUpFile());
        EXPECT_EQ(Version("vur.vdb"), "1") << "Restored, without the log of the replaced file";
        // The first entry is the database itself, which has to exist; the rest are its side files.
        for (const QString& name : FilesOfDatabase(database).sliced(1))
            EXPECT_FALSE(QFile::exists(name)) << qPrintable(name);
    }
    // SQLite finds a log by the name of its database, so when the second restore moves vur.old to
    // vur.old.1, the log has to be renamed with it.
    EXPECT_EQ(std::pair(Version("vur.old"), Version("vur.old.1")), std::pair(QString("8"), QString("7")))
        << "Each replaced file with its log";
}

TEST_F(Backup, AFileWithoutTheProgramsTablesBesideABackupIsLostAndTheNewestOneCanTakeItsPlace)
{
    const std::function<void()> noFile = [] {};
    // A database that does not exist counts as lost only if a backup shows that there once was
    // one.
    EXPECT_FALSE(backup.IsDatabaseLost()) << "No file and no backup yet";
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }

    const struct
    {
        const char* Fault;
        std::function<void()> Make;
        // True where the program's tables are gone and a backup should be offered. A large file
        // that is no database, or a damaged one, gives false, because the opening reports it.
        bool IsLost;
    } cases[] = {
        {"missing", noFile, true},
        {"empty", [this] { folder.Write("vur.vdb", ""); }, true},
        {"one byte", [this] { folder.Write("vur.vdb", "x"); }, true},
        {"another program's tables",
         [this] { TLiteDB(folder.Path("vur.vdb"), TLiteDB::TOpenMode::CreateUTF16).Exec("CREATE TABLE t (a)"); }, true},
        {"empty beside a journal, which the engine drops",
         [this] {
             folder.Write("vur.vdb", "");
             folder.Write("vur.vdb-journal", "journal");
         },
         true},
        {"the program's tables", [this] { SetVersion(3); }, false},
        {"one byte beside a journal, which the engine drops as well",
         [this] {
             folder.Write("vur.vdb", "x");
             folder.Write("vur.vdb-journal", "journal");
         },
         true},
        {"one byte beside the journal of a transaction that was cut off",
         [this] {
             SetVersion(3);
             QByteArray journal;
             {
                 TLiteDB db(folder.Path("vur.vdb"), TLiteDB::TOpenMode::CreateUTF16);
                 ASSERT_GE(db.Exec("BEGIN"), 0);
                 ASSERT_TRUE(db.Query("UPDATE vursearches SET version = 4"));
                 // Read while the transaction is open, since SQLite keeps a rollback journal valid
                 // only until the transaction ends.
                 journal = folder.Read("vur.vdb-journal");
                 ASSERT_GE(db.Exec("ROLLBACK"), 0);
             }
             // With an empty journal this would be the same as the case of one byte alone.
             ASSERT_FALSE(journal.isEmpty());
             // The journal is genuine this time, but the database it belongs to has been cut to
             // one byte, so the file still counts as lost.
             folder.Write("vur.vdb", "x");
             folder.Write("vur.vdb-journal", journal);
         },
         true},
        {"no database, which the opening reports as damaged",
         [this] { folder.Write("vur.vdb", QByteArray(4096, 'x')); }, false},
        {"no database beside a journal, as without one",
         [this] {
             folder.Write("vur.vdb", QByteArray(4096, 'x'));
             folder.Write("vur.vdb-journal", "journal");
         },
         false},
        {"the program's tables beside a journal, which may give content back",
         [this] {
             // Here the tables are there, and a journal of unknown worth beside them is no reason
             // to offer a backup.
             SetVersion(3);
             folder.Write("vur.vdb-journal", "journal");
         },
         false},
        {"damaged, which the opening reports", [this] { DamageAPageOfTheSearches(); }, false},
    };
    for (const auto& [fault, make, isLost] : cases) {
        RemoveDatabase();
        make();
        EXPECT_EQ(backup.IsDatabaseLost(), isLost) << fault;
    }

    RemoveDatabase();
    ASSERT_TRUE(backup.RestoreVURBackUpFile(backup.GetNewestVURBackupFile()));
    // There was no file to replace, so no vur.old appears.
    EXPECT_EQ(Files(), "vur.vdb=2");
    EXPECT_FALSE(backup.IsDatabaseLost());

    // Either backup on its own is enough to call the database lost. Once both are gone, the same
    // empty folder is a first start again.
    RemoveDatabase();
    ASSERT_TRUE(QFile::remove(folder.Path("backup/backup.vdb")));
    EXPECT_TRUE(backup.IsDatabaseLost()) << "The newer backup alone";
    ASSERT_TRUE(QFile::remove(folder.Path("backup/backup2.vdb")));
    EXPECT_FALSE(backup.IsDatabaseLost()) << "A first start";
}

TEST_F(Backup, ABackupOfANewDatabasePushesOutNoneThatHoldsWork)
{
    SetVersion(1);
    ASSERT_TRUE(backup.MakeDBBackup(true)) << "It replaces nothing";
    SetVersion(2);
    ASSERT_TRUE(backup.MakeDBBackup(true)) << "It replaces nothing";
    SetVersion(3);
    // Both names are taken now, so a third backup would push out version 1. The argument true
    // marks a database made new in this run, and such a copy may not replace one that holds work.
    EXPECT_FALSE(backup.MakeDBBackup(true));
    EXPECT_EQ(Files("backup"), "backup.vdb=1 backup2.vdb=2");

    {
        // The block closes this connection before the file's date is set and the file is replaced.
        TLiteDB older(folder.Path("backup/backup.vdb"), TLiteDB::TOpenMode::CreateUTF16);
        for (const char* sql :
             {"DELETE FROM vursearches", "CREATE TABLE vurdata_bike (IsParked)", "INSERT INTO vurdata_bike VALUES (1)"})
            ASSERT_GE(older.Exec(sql), 0) << older.LastError();
        // The searches are deleted, but a parked vehicle counts as work too, so the refusal stands
        // until IsParked is 0.
        EXPECT_FALSE(backup.MakeDBBackup(true)) << "A parked vehicle";
        ASSERT_TRUE(older.Query("UPDATE vurdata_bike SET IsParked = 0"));
    }
    // Still the older one by its date.
    SetWritten(folder.Path("backup/backup.vdb"),
               QFileInfo(folder.Path("backup/backup2.vdb")).lastModified().addSecs(-1));
    // With neither searches nor a parked vehicle, version 1 may go: 2 moves down and 3 takes the
    // newer name.
    EXPECT_TRUE(backup.MakeDBBackup(true)) << "The older one holds nothing";
    EXPECT_EQ(Files("backup"), "backup.vdb=2 backup2.vdb=3");

    // Whatever the run did: a file without work that something else put in the database's place.
    TLiteDB(folder.Path("vur.vdb"), TLiteDB::TOpenMode::CreateUTF16).Exec("DELETE FROM vursearches");
    // The argument is left out here, so the refusal comes from the content: a copy without
    // searches would push out version 2, which holds work.
    EXPECT_FALSE(backup.MakeDBBackup());
    EXPECT_EQ(Files("backup"), "backup.vdb=2 backup2.vdb=3");
}

TEST_F(Backup, ABackupThatCannotBeLookedAtIsNotPushedOutByACopyWithoutWork)
{
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    // An emptied database may replace the older backup only if that one holds nothing either,
    // which can be told only by reading it.
    TLiteDB(folder.Path("vur.vdb"), TLiteDB::TOpenMode::CreateUTF16).Exec("DELETE FROM vursearches");
    const QString older = folder.Path("backup/backup.vdb");
    {
        // Another program holds it for a while.
        TLiteDB other(older, TLiteDB::TOpenMode::CreateUTF16);
        ASSERT_GE(other.Exec("BEGIN EXCLUSIVE"), 0);
        std::thread letGo([&other] {
            std::this_thread::sleep_for(300ms);
            other.Exec("COMMIT");
        });
        // The answer is no whether the backup gives up during the lock or waits the 300 ms: at
        // first the file cannot be read, and afterwards it turns out to hold version 1.
        EXPECT_FALSE(backup.MakeDBBackup()) << "Held";
        // The thread uses `other`, so it has to end before the block closes that connection.
        letGo.join();
    }
    EXPECT_EQ(Files("backup"), "backup.vdb=1 backup2.vdb=2");

    // A journal beside it is still to be played back.
    folder.Write("backup/backup.vdb-journal", "journal");
    EXPECT_FALSE(backup.MakeDBBackup(true)) << "With a journal, in a run whose file was made new";
    EXPECT_FALSE(backup.MakeDBBackup()) << "With a journal";
    QFile::remove(folder.Path("backup/backup.vdb-journal"));
    EXPECT_EQ(Files("backup"), "backup.vdb=1 backup2.vdb=2");
}

/// Cuts a restore or a backup off before its `step`th step; `holds` has to be true before each step.
bool CutOffAt(int step, const std::function<void()>& work, const std::function<bool()>& holds)
{
    // The empty second argument leaves the kind of step open, while a caller that passes
    // TFileStep::Name counts renames alone. The texts pick the paths whose steps count. The result
    // is true as long as the work was cut off, so callers raise `step` until it runs through.
    return CutOffAt(step, {}, {"vur.", "/backup/"}, work, holds);
}

TEST_F(Backup, AKillAtAnyStepOfARestoreLosesNothingAndTheNextStartFinishesIt)
{
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    // The restore that the rescue offers in place of an empty file, and the one asked for on the command line.
    for (const QString before : {"", "3"}) {
        int step = 1;
        // The last round is the one that is no longer cut off, so the checks below also cover a
        // completed restore.
        for (bool isCutOff = true; isCutOff; ++step) {
            SCOPED_TRACE(step);
            RemoveDatabase();
            if (before.isEmpty())
                folder.Write("vur.vdb", "");
            else
                SetVersion(before.toInt());
            // In place of the empty file the newest backup is restored, which is 2; the restore
            // without an argument brings back the older one, 1.
            const QString restored = before.isEmpty() ? "2" : "1";
            isCutOff = CutOffAt(
                step,
                [&] {
                    std::ignore = before.isEmpty() ? backup.RestoreVURBackUpFile(backup.GetNewestVURBackupFile())
                                                   : backup.RestoreVURBackUpFile();
                },
                [this] { return QFile::exists(folder.Path("vur.vdb")); });

            // This is what a start does: it asks for the next step and finishes the restore if
            // told to. Other answers leave the files as AtTheStart left them.
            if (backup.AtTheStart() == TDBStartStep::FinishRestore) {
                ASSERT_TRUE(backup.FinishRestore());
            }
            // Two outcomes are allowed. Either the backup is in place and the replaced file is
            // vur.old, or the earlier file is still there. An empty earlier file also has to count
            // as lost, so that the rescue is offered again.
            const QString now = Version("vur.vdb");
            if (now == restored)
                EXPECT_EQ(Version("vur.old"), before) << "The replaced file is kept";
            else
                EXPECT_TRUE(now == before && (!before.isEmpty() || backup.IsDatabaseLost())) << qPrintable(Files());
            EXPECT_EQ(Files("backup"), "backup.vdb=1 backup2.vdb=2");
        }
        // The counter ends two above the number of cuts, as it also counts the uncut round and one
        // last increase. More than 8 therefore means at least seven cuts.
        EXPECT_GT(step, 8) << "It was cut off in the copy and at each rename";
    }
}

TEST_F(Backup, ARestoreCutOffAtAnyRenameAndTidiedUpByHandLosesNothingWithOrWithoutBirthTimes)
{
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    // What the restore may leave beside the database and the one it replaced.
    const auto leftovers = [this] {
        QStringList leftovers;
        for (const QString& name : QDir(folder.Path()).entryList(QDir::Files, QDir::Name)) {
            if (!QRegularExpression(R"(^vur\.(vdb|old)(-journal|-wal|-shm)?$)").match(name).hasMatch())
                leftovers << name;
        }
        return leftovers;
    };
    for (const bool hasBirthTimes : {true, false}) {
        // Lives until the end of the loop's round, so all cuts of that round run under the same
        // condition.
        std::optional<TWithoutBirthTimes> withoutBirthTimes;
        if (!hasBirthTimes)
            withoutBirthTimes.emplace();
        int step = 1;
        for (bool isCutOff = true; isCutOff; ++step) {
            // Builds the same state from scratch, because finishing a restore changes the files
            // and each choice of removed files needs the untouched remains.
            const auto cutOff = [&] {
                RemoveDatabase();
                SetVersion(3);
                isCutOff =
                    CutOffAt(step, TFileStep::Name, {"/vur."}, [&] { std::ignore = backup.RestoreVURBackUpFile(); });
                RemoveUnfinishedWrites(folder.Path());
            };
            // This first cut only shows which files are left over at this step; the inner loop
            // then repeats it for each selection.
            ASSERT_NO_FATAL_FAILURE(cutOff());
            for (const QStringList& removed : EachAndEachPair(leftovers())) {
                SCOPED_TRACE(QString("%1 birth times, cut off at rename %2, then %3 removed")
                                 .arg(hasBirthTimes ? "with" : "without")
                                 .arg(step)
                                 .arg(removed.join(", "))
                                 .toStdString());
                ASSERT_NO_FATAL_FAILURE(cutOff());
                const QString before = Files();
                for (const QString& name : removed)
                    ASSERT_TRUE(QFile::remove(folder.Path(name)));
                // Guards the set-up: on a file system that records no birth times, both outer
                // rounds would test the same thing.
                ASSERT_EQ(TFileIdentity::Of(folder.Path("vur.vdb")).MadeNs != 0, hasBirthTimes);

                if (backup.AtTheStart() == TDBStartStep::FinishRestore) {
                    ASSERT_TRUE(backup.FinishRestore());
                }
                const QString now = Version("vur.vdb");
                // Version 3 may still be in place, or 1 is restored and 3 is kept as vur.old. Any
                // other result means that the removed files were needed to find the way back.
                EXPECT_TRUE(now == "3" || (now == "1" && Version("vur.old") == "3"))
                    << qPrintable(before + " -> " + Files());
                // A plan that outlived the start could be taken up by a later one, when the files
                // are no longer those it was written for.
                EXPECT_FALSE(QFile::exists(folder.Path("vur.vdb.restore.plan"))) << qPrintable(Files());
                EXPECT_EQ(Files("backup"), "backup.vdb=1 backup2.vdb=2");
            }
        }
        EXPECT_GT(step, 3) << "It was cut off at each rename";
    }
}

TEST_F(Backup, AFullDiskFailsABackupAndKeepsTheEarlierOnes)
{
    // The disk runs full while the copy is written, when it is flushed, or at a rename. The later
    // the failure, the more has already been done that must not harm the earlier backups.
    for (const TFullAt at : {TFullAt::Write, TFullAt::Sync, TFullAt::Rename}) {
        SCOPED_TRACE(int(at));
        ASSERT_NO_FATAL_FAILURE(MakeBackups(Layouts[0]));
        {
            // The shortage ends with this block, so the second backup below finds room again.
            const TFullDisk full(folder.Path("backup"), at);
            const TStatus status = backup.MakeDBBackup();
            ASSERT_FALSE(status);
            // Accepts either wording, as the text of the error may come from the program or from
            // the system.
            EXPECT_TRUE(status.Error().Message.contains("full") || status.Error().Message.contains("space"))
                << qPrintable(status.Error().Message);
        }
        EXPECT_EQ(Files("backup"), "backup.vdb=1 backup2.vdb=2");
        ASSERT_TRUE(backup.MakeDBBackup()) << "Once there is room again";
        EXPECT_EQ(Files("backup"), "backup.vdb=2 backup2.vdb=3");
    }
}

TEST_F(Backup, AKillAtAnyStepOfARestoreBesideTheJournalOfATransactionCutOffLeavesNoHalfOfIt)
{
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    SetVersion(3);
    {
        TLiteDB db(folder.Path("vur.vdb"), TLiteDB::TOpenMode::Existing);
        // Adds 199 rows, ids 2 to 200, of 1000 bytes each: far more than the cache of two pages
        // set below can hold.
        ASSERT_GE(db.Exec("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                          "INSERT INTO vursearches SELECT i, zeroblob(1000) FROM n"),
                  0);
    }
    // A run that ended in a transaction whose changes had already gone to the file, as a small cache lets them.
    if (const pid_t child = fork(); child == 0) {
        // The child opens a connection of its own; SQLite connections may not be carried across a
        // fork, so the parent's was closed before.
        TLiteDB db(folder.Path("vur.vdb"), TLiteDB::TOpenMode::Existing);
        // With so small a cache SQLite has to write changed pages to the file before any commit.
        // The file is then half changed, and only the journal still has the old pages.
        for (const char* sql : {"PRAGMA cache_size = 2", "BEGIN", "UPDATE vursearches SET version = 99 WHERE id = 1",
                                "UPDATE vursearches SET version = randomblob(1000) WHERE id > 1"})
            db.Exec(sql);
        // Leaves without running destructors, so the connection is not closed, the transaction is
        // not rolled back and the journal stays.
        _exit(0);
    } else {
        // Once the child has ended, its locks are gone and both files are final.
        ASSERT_EQ(waitpid(child, nullptr, 0), child);
    }
    // File and journal are kept as a pair, as each round has to start from the same half-written
    // state.
    const QByteArray file = folder.Read("vur.vdb");
    const QByteArray journal = folder.Read("vur.vdb-journal");
    ASSERT_FALSE(journal.isEmpty());

    int step = 1;
    QSet<QString> versions;
    for (bool isCutOff = true; isCutOff; ++step) {
        SCOPED_TRACE(step);
        RemoveDatabase();
        folder.Write("vur.vdb", file);
        folder.Write("vur.vdb-journal", journal);
        isCutOff =
            CutOffAt(step, std::nullopt, {"vur.", "/backup/"}, [&] { std::ignore = backup.RestoreVURBackUpFile(); });

        RemoveUnfinishedWrites(folder.Path());
        // At each cut the start has to answer Open, so there is no separate restore to finish
        // before the database is used.
        ASSERT_EQ(backup.AtTheStart(), TDBStartStep::Open);
        // If the journal is still beside its file, this opening plays it back and brings version 3
        // back.
        TLiteDB db(folder.Path("vur.vdb"), TLiteDB::TOpenMode::Existing);
        EXPECT_EQ(db.GetResult("PRAGMA integrity_check").FieldAsString(0), "ok");
        const QString version = db.GetResult("SELECT version FROM vursearches WHERE id = 1").FieldAsString(0);
        // 99 would be the half-written transaction without its journal. The check above finds
        // pages of two states mixed in one file, as a journal beside the wrong database would
        // leave them.
        EXPECT_TRUE(version == "3" || version == "1") << qPrintable(version) << " is neither before nor restored";
        versions << version;
    }
    // Both results have to occur; otherwise the cuts would all have fallen on one side of the
    // exchange.
    EXPECT_EQ(versions, QSet<QString>({"1", "3"}));

    // A plan that something else wrote there stands in the way of no restore.
    folder.Write("vur.vdb.restore.plan", "no plan");
    EXPECT_TRUE(backup.RestoreVURBackUpFile());
    EXPECT_FALSE(QFile::exists(folder.Path("vur.vdb.restore.plan")));
}

TEST_F(Backup, AKillAtAnyStepOfABackupLosesNoGoodBackup)
{
    int step = 1;
    for (bool isCutOff = true; isCutOff; ++step) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(MakeFreshBackups());
        SetVersion(3);
        // Before each step the file named as the newest backup has to exist, so there is no moment
        // without one to offer.
        isCutOff = CutOffAt(
            step, [&] { std::ignore = backup.MakeDBBackup(); },
            [this] { return QFile::exists(backup.GetNewestVURBackupFile()); });

        // A cut before the new copy is in place leaves 2 as the newest, a later one 3. Version 1
        // here would mean that a good backup was lost.
        const QString newest = Version("backup/" + QFileInfo(backup.GetNewestVURBackupFile()).fileName());
        EXPECT_TRUE(newest == "2" || newest == "3") << qPrintable(Files("backup"));
        // The next backup has to cope with whatever the cut left behind.
        ASSERT_TRUE(backup.MakeDBBackup());
        // The database still holds 3. If the cut backup had already stored it, this one adds a
        // second 3 and moves the first down; otherwise 2 moves down.
        EXPECT_TRUE(QRegularExpression("backup.vdb=[23] backup2.vdb=3").match(Files("backup")).hasMatch())
            << qPrintable(Files("backup"));
    }
    // As with the restore, this stands for at least seven cuts.
    EXPECT_GT(step, 8);
}

TEST_F(Backup, ALinkAsTheRestoresPlanIsWrittenOverAndWhereItLeadsIsLeftAlone)
{
    // The first target exists and could be overwritten through the link; the second does not, and
    // writing through the link would create it.
    for (const char* leadsTo : {"letter.txt", "nothing.txt"}) {
        SCOPED_TRACE(leadsTo);
        ASSERT_NO_FATAL_FAILURE(MakeFreshBackups());
        SetVersion(3);
        folder.Write("office/letter.txt", "the dealer's");
        const QString target = folder.Path(QString("office/") + leadsTo);
        ASSERT_TRUE(QFile::link(target, folder.Path("vur.vdb.restore.plan")));
        // GetLastVURBackupFile gives the older backup, as the restored version 1 shows.
        ASSERT_TRUE(backup.RestoreVURBackUpFile(backup.GetLastVURBackupFile()));
        EXPECT_EQ(Files(), "vur.old=3 vur.vdb=1");
        // nothing.txt would be listed here if the plan had been written through the link.
        EXPECT_EQ(QDir(folder.Path("office")).entryList(QDir::Files), QStringList{"letter.txt"});
        EXPECT_EQ(folder.Read("office/letter.txt"), "the dealer's");
        EXPECT_FALSE(QFileInfo(folder.Path("vur.vdb.restore.plan")).isSymLink());
        RemoveDatabase();
    }
}

TEST_F(Backup, AFailedRestoreChangesNothing)
{
    SetVersion(1);
    EXPECT_FALSE(backup.HasBackup());
    // Three reasons to refuse follow one another: no backup at all, a file that is no database,
    // and a sound database without the program's tables.
    EXPECT_FALSE(backup.RestoreVURBackUpFile());
    folder.Write("backup/backup.vdb", QByteArray(4096, 'x'));
    EXPECT_FALSE(backup.RestoreVURBackUpFile());
    TLiteDB(folder.Path("backup/backup2.vdb"), TLiteDB::TOpenMode::CreateUTF16).Exec("CREATE TABLE t (a)");
    EXPECT_FALSE(backup.RestoreVURBackUpFile(backup.GetNewestVURBackupFile())) << "Without the program's tables";
    // No vur.old is listed, so after the three refusals the database is still in its place under
    // its own name.
    EXPECT_EQ(Files(), "vur.vdb=1");
    EXPECT_FALSE(backup.NewestSoundBackup());
}

TEST_F(Backup, TheNewestBackupThatHoldsTheProgramsDataIsOffered)
{
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    EXPECT_EQ(backup.NewestSoundBackup().value().Path, folder.Path("backup/backup2.vdb"));
    // SQLite opens an empty file as a valid database without tables, so opening alone does not
    // show that a backup is usable.
    folder.Write("backup/backup2.vdb", "");
    EXPECT_EQ(backup.NewestSoundBackup().value().Path, folder.Path("backup/backup.vdb"));
}

TEST_F(Backup, ALeftoverCopyOfARestoreIsFinishedOnlyWhileNoBackupIsNewer)
{
    const QString copy = folder.Path("vur.vdb.tmp");
    // Makes a sound database, moves it to the name of the restore's copy and dates it. The date
    // decides whether the copy or a backup is the more recent.
    const auto leaveCopy = [&](int version, const QDateTime& written) {
        SetVersion(version);
        ASSERT_TRUE(QFile::rename(folder.Path("vur.vdb"), copy));
        QFile file(copy);
        // Qt can set a file's time only while the file is open.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFile::FileModificationTime));
    };
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    const QDateTime newest = QFileInfo(folder.Path("backup/backup2.vdb")).lastModified();

    // Two days older than the newest backup, the copy would bring back outdated content, so the
    // rescue is offered in its place.
    leaveCopy(3, newest.addDays(-2));
    EXPECT_EQ(backup.AtTheStart(), TDBStartStep::Rescue) << "Missing beside an older copy";
    folder.Write("vur.vdb", "");
    EXPECT_EQ(backup.AtTheStart(), TDBStartStep::Rescue) << "Empty beside an older copy";

    RemoveDatabase();
    // One second newer than the newest backup is enough for the copy to be put in place.
    leaveCopy(3, newest.addSecs(1));
    folder.Write("vur.vdb", "");
    EXPECT_EQ(backup.AtTheStart(), TDBStartStep::FinishRestore);
    ASSERT_TRUE(backup.FinishRestore());
    // The empty file that was replaced is kept too; it has no version, hence nothing after
    // "vur.old=".
    EXPECT_EQ(Files(), "vur.old= vur.vdb=3");

    leaveCopy(4, newest.addSecs(1));
    SetVersion(5);
    // A sound database wins over the copy, even a newer one. AtTheStart does more than answer: it
    // also removes that copy.
    EXPECT_EQ(backup.AtTheStart(), TDBStartStep::Open);
    EXPECT_FALSE(QFile::exists(copy)) << "Beside a sound database it is removed";
}

TEST_F(Backup, APipeUnderANameOfTheBackupsOrTheDatabaseIsNoDatabaseAndStopsNoLookAtThem)
{
    // Each is looked at as the start, the rescue or a restore on the command line does.
    const struct
    {
        const char* Name;
        std::function<void()> Look;
    } looks[] = {
        {"backup/backup2.vdb",
         [this] { EXPECT_EQ(backup.NewestSoundBackup().value().Path, folder.Path("backup/backup.vdb")); }},
        {"vur.vdb.tmp", [this] { EXPECT_EQ(backup.AtTheStart(), TDBStartStep::Rescue); }},
        {"vur.vdb", [this] { EXPECT_TRUE(backup.IsDatabaseLost()); }},
        {"backup/backup.vdb",
         [this] {
             // The backup is named explicitly, so the refusal has to tell which file could not be
             // used.
             const TStatus restored = backup.RestoreVURBackUpFile(folder.Path("backup/backup.vdb"));
             ASSERT_FALSE(restored);
             EXPECT_TRUE(restored.Error().Message.contains(folder.Path("backup/backup.vdb")));
         }},
    };
    for (const auto& [name, look] : looks) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(MakeFreshBackups());
        RemoveDatabase();
        const QString pipe = folder.Path(name);
        // mkfifo fails on a name that exists, so the backup of that name has to go first.
        QFile::remove(pipe);
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // A reader of a pipe waits for a writer: this one comes late, so that a look that opens it takes that long.
        constexpr auto Late = std::chrono::seconds(3);
        const std::jthread writer([&pipe, Late](const std::stop_token& stop) {
            // The writer gives up after twice the delay, 6 seconds, if no reader turns up.
            const auto until = std::chrono::steady_clock::now() + 2 * Late;
            std::mutex mutex;
            std::unique_lock lock(mutex);
            // The condition stays false, so the wait ends after 3 seconds or as soon as a stop is
            // requested.
            std::condition_variable_any().wait_for(lock, stop, Late, [] { return false; });
            while (!stop.stop_requested() && std::chrono::steady_clock::now() < until) {
                // With O_NONBLOCK the opening fails while nobody reads the pipe, so it is tried
                // again every 10 ms. Once it succeeds, closing the end at once lets a blocked
                // reader go on: the test then fails on time and does not hang.
                if (const int end = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK); end >= 0) {
                    ::close(end);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        QElapsedTimer timer;
        timer.start();
        look();
        // A look that opened the pipe would have been held until the writer came, at least 3000
        // ms. At the end of the round the writer's destructor requests a stop and joins it.
        EXPECT_LT(timer.elapsed(), std::chrono::milliseconds(Late).count()) << "It waited for the pipe";
        ASSERT_TRUE(QFile::remove(pipe));
    }
}

TEST(RestoreSwitch, TakesEitherPrefixAndAnyCase)
{
    // The first entry is the program's name, as in a command line.
    EXPECT_TRUE(HasRestoreSwitch({"vur", "-restoredb"}));
    EXPECT_TRUE(HasRestoreSwitch({"vur", "/RESTOREDB"}));
    // The bare word without "-" or "/" is an ordinary argument and must not set off a restore.
    EXPECT_FALSE(HasRestoreSwitch({"vur", "restoredb"}));
}
