/*
 * Cuts off or fails a database backup at one file step after another and checks that the two
 * backups beside the database survive. The versions tell the files apart: backup.vdb holds the
 * older, backup2.vdb the newer, and a rotation turns 1 and 2 into 2 and 3 when the live database
 * is at 3. A typical round builds the backups, disturbs MakeDBBackup, clears unfinished writes,
 * runs AtTheStart and compares what Backups() reads with the state before or after a whole
 * rotation. Rounds go on with the next step until the work ends without reaching it. A plan that
 * can't be followed blocks further backups until SetAsidePlanNotToFollow moves it away.
 */
#include "backups.h"

TEST_F(Backup, AFailureAtAnyRenameOfTheRotationLeavesBothBackups)
{
    for (const TLogs& logs : Layouts) {
        int step = 1;
        // The loop ends with the first run that has fewer steps than `step`, so the number of
        // steps isn't written down anywhere. That last round also checks an undisturbed backup.
        for (bool hasFailed = true; hasFailed; ++step) {
            SCOPED_TRACE(Trace(logs, step));
            // Every round needs new backups, as the one before may have rotated them. MakeBackups
            // also leaves the live database at version 3, which is why no SetVersion comes before
            // the backup.
            ASSERT_NO_FATAL_FAILURE(MakeBackups(logs));
            TStatus status;
            {
                // The failure lasts to the end of this block, so HasFailed is read inside it and
                // the backups are looked at after it, when file steps work again.
                const TFailedStep failure(step, {"/backup/"});
                status = backup.MakeDBBackup();
                hasFailed = failure.HasFailed();
            }
            // A failure to tidy up may leave a second name of the backup pushed out, which the next backup removes.
            EXPECT_EQ(Backups(), status ? std::pair(logs.Versions.second, QString("3")) : logs.Versions)
                << qPrintable(Files("backup"));
        }
        // With failures at steps 1 to 3 and a clean run at 4, the last increment leaves 5. So this
        // asks for at least three steps that failed, and catches a filter that matches no path.
        EXPECT_GT(step, 4) << "It failed at each rename";
    }
}

TEST_F(Backup, ARotationCutOffBetweenItsRenamesLeavesBothBackupsForTheNextStart)
{
    for (const TLogs& logs : Layouts) {
        int step = 1;
        for (bool isCutOff = true; isCutOff; ++step) {
            SCOPED_TRACE(Trace(logs, step));
            ASSERT_NO_FATAL_FAILURE(MakeBackups(logs));
            // Without a kind of step the cut-off isn't limited to renames, unlike in the tests
            // that pass TFileStep::Name.
            isCutOff = CutOffAt(step, std::nullopt, {"/backup/"}, [&] { std::ignore = backup.MakeDBBackup(); });

            // As the program's start does, before it looks at the backups.
            RemoveUnfinishedWrites(folder.Path());
            const std::pair rotated(logs.Versions.second, QString("3"));
            // Read before AtTheStart, which may undo a rotation. Either outcome is fine for a
            // rotation that was cut off halfway, but one that already shows the new pair must not
            // be turned back.
            const bool wasInPlace = Backups() == rotated;
            std::ignore = backup.AtTheStart();
            EXPECT_TRUE(Backups() == logs.Versions || Backups() == rotated) << qPrintable(Files("backup"));
            EXPECT_TRUE(!wasInPlace || Backups() == rotated) << "A new backup that was in place stays";
            EXPECT_EQ(QDir(folder.Path("backup")).entryList({"rotation.plan*", "*.kept"}), QStringList())
                << "Nothing of it is left";
            // The next backup fails, as the file was emptied in the meantime.
            const std::pair kept = Backups();
            // An empty live file makes the backup fail, which shows that a failed backup after the
            // recovery neither pushes out a backup nor follows anything left from the rotation
            // before.
            folder.Write("vur.vdb", "");
            EXPECT_FALSE(backup.MakeDBBackup());
            EXPECT_EQ(Backups(), kept) << qPrintable(Files("backup"));
        }
        EXPECT_GT(step, 3) << "It was cut off at each rename";
    }
}

TEST_F(Backup, ARotationCutOffAndThenTouchedByHandIsUndoneWhereItsEndIsNotInPlace)
{
    int step = 1;
    for (bool isCutOff = true; isCutOff; ++step) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(MakeFreshBackups());
        // The one pushed out has a log, so that the rotation removes its index.
        ASSERT_NO_FATAL_FAILURE(LeaveAWriteAheadLogAt(folder, "backup/backup.vdb", 7));
        // MakeFreshBackups leaves versions 1 and 2 without a newer live database, so the version
        // to back up is set here. The log makes backup.vdb read as 7 instead of 1, hence the pair
        // 7 and 2 for an undone rotation.
        SetVersion(3);
        isCutOff = CutOffAt(step, std::nullopt, {"/backup/"}, [&] { std::ignore = backup.MakeDBBackup(); });
        // The dealer removes the index, which the engine rebuilds.
        QFile::remove(folder.Path("backup/backup.vdb-shm"));

        RemoveUnfinishedWrites(folder.Path());
        std::ignore = backup.AtTheStart();
        EXPECT_TRUE(Backups() == std::pair(QString("7"), QString("2")) ||
                    Backups() == std::pair(QString("2"), QString("3")))
            << qPrintable(Files("backup"));
        EXPECT_EQ(QDir(folder.Path("backup")).entryList({"rotation.plan*", "*.kept"}), QStringList());
        // The live database is still at 3. After an undo, 7 and 2 become 2 and 3; after a finished
        // rotation, 2 and 3 become 3 and 3. The pattern below therefore takes 2 or 3 for the older
        // backup.
        ASSERT_TRUE(backup.MakeDBBackup()) << "Nothing stands in the way of the next backup";
        EXPECT_TRUE(QRegularExpression("backup.vdb=[23] backup2.vdb=3").match(Files("backup")).hasMatch())
            << qPrintable(Files("backup"));
    }
    EXPECT_GT(step, 3);
}

TEST_F(Backup, APlanOfRenamesThatSomethingElseWroteIsNotFollowedButSetAsideAndBackupsGoOn)
{
    ASSERT_NO_FATAL_FAILURE(MakeFreshBackups());
    // The first two would move the live database into the backup folder, and the third names a
    // second file outside of it. The fourth is valid JSON without a rename, the last no JSON at
    // all.
    const char* plans[] = {
        R"([{"from": "../vur.vdb", "to": "backup.vdb", "moved": true, "kept": true}])",
        R"([{"from": "../vur.vdb", "to": "backup.vdb", "file": "1:2", "replaced": "", "second": "", "kept": ""}])",
        R"([{"from": "backup2.vdb", "to": "backup.vdb", "file": "1:2", "replaced": "1:3", "second": "../x"}])",
        "[]",
        "no plan",
    };
    // Goes up by one with each plan, since each round ends with a backup that works. At 3 the
    // backups are 1 and 2 before it and 2 and 3 after it; at 4 they are 2 and 3, then 3 and 4.
    int version = 3;
    QString keptByTheDealer;
    // The second pass runs with a file already under the first name, written at the end of the
    // first pass, so the plan has to go to the numbered name and leave that file as it is.
    for (const QString aside : {"rotation-not-followed.plan", "rotation-not-followed-1.plan"}) {
        for (const char* plan : plans) {
            SCOPED_TRACE(plan);
            SetVersion(version);
            folder.Write("backup/rotation.plan", plan);
            const TStatus status = backup.MakeDBBackup();
            ASSERT_FALSE(status);
            EXPECT_TRUE(status.Error().Message.contains("rotation.plan")) << qPrintable(status.Error().Message);
            // The start must leave such a plan alone too: the comparison below finds the live
            // database, both backups and the plan where they were. The plan shows nothing after
            // its equals sign, as it has no version.
            std::ignore = backup.AtTheStart();
            EXPECT_EQ(
                std::pair(Files(), Files("backup")),
                std::pair(QString("vur.vdb=%1").arg(version), QString("backup.vdb=%1 backup2.vdb=%2%3 rotation.plan=")
                                                                  .arg(version - 2)
                                                                  .arg(version - 1)
                                                                  .arg(keptByTheDealer)));

            const TResult<TPlanSetAside> setAside = backup.SetAsidePlanNotToFollow();
            // The fallback for an error differs from the expected pair in both parts. IsUndoStuck
            // is false here, as the plan was refused and there was no undo that got stuck.
            EXPECT_EQ(setAside ? std::pair(setAside->File, setAside->IsUndoStuck) : std::pair(QString(), true),
                      std::pair(folder.Path("backup/" + aside), false));
            // The plan is moved with its content unchanged, so that it can still be looked into.
            EXPECT_EQ(folder.Read("backup/" + aside), plan);
            // Frees the name again, or the next plan of this pass would be set aside under another
            // one.
            QFile::remove(folder.Path("backup/" + aside));
            // An empty File means that there was nothing to set aside, and the fallback "failed"
            // keeps an error from passing as that.
            EXPECT_EQ(backup.SetAsidePlanNotToFollow().ValueOr({"failed"}).File, "") << "Only once";
            EXPECT_TRUE(backup.MakeDBBackup());
            EXPECT_EQ(Backups(), std::pair(QString::number(version - 1), QString::number(version)));
            ++version;
        }
        folder.Write("backup/" + aside, "kept by the dealer");
        keptByTheDealer = " " + aside + '=';
    }
    // A link that leads nowhere, one to a plan of the rotation's that would undo the last one, and a folder.
    const QString plan = folder.Path("backup/rotation.plan");
    // The plan is a real one whose content would be accepted, so only its being a link can make
    // the backup refuse it. An ASSERT in a lambda leaves just the lambda, which is why the loop
    // below wraps the call in ASSERT_NO_FATAL_FAILURE.
    const auto ownPlan = [&] {
        ASSERT_NO_FATAL_FAILURE(MakeFreshBackups());
        SetVersion(3);
        // Cut off before the new one takes the newer name.
        ASSERT_TRUE(
            CutOffAt(2, TFileStep::Name, {"/backup/backup2.vdb"}, [&] { std::ignore = backup.MakeDBBackup(); }));
        // Moves the plan out of the backup folder, so that its name there is free for the link.
        ASSERT_TRUE(QFile::rename(plan, folder.Path("own.plan")));
        ASSERT_TRUE(QFile::link(folder.Path("own.plan"), plan));
    };
    const std::pair<const char*, std::function<void()>> others[] = {
        {"a link that leads nowhere", [&] { ASSERT_TRUE(QFile::link(folder.Path("nowhere"), plan)); }},
        {"a link to a plan of its own", ownPlan},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(plan)); }},
    };
    for (const auto& [what, make] : others) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(make());
        // Taken once the obstacle is in place, so that the comparison covers only what the refused
        // backup does.
        const QString files = Files("backup");
        EXPECT_FALSE(backup.MakeDBBackup());
        EXPECT_EQ(Files("backup"), files) << "Not followed";
        const QString aside = backup.SetAsidePlanNotToFollow().ValueOr({}).File;
        EXPECT_TRUE(aside.startsWith(folder.Path("backup/rotation-not-followed"))) << qPrintable(aside);
        EXPECT_EQ(backup.SetAsidePlanNotToFollow().ValueOr({"failed"}).File, "") << "Only once";
        EXPECT_TRUE(backup.MakeDBBackup());
    }
}

TEST_F(Backup, AWriteAheadLogBesideABackupGoesWithItThroughTheRotation)
{
    // Each backup pushes the one before it to the older name, which leaves 1 in backup.vdb and 2
    // in backup2.vdb.
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    // Another program opened each backup in write-ahead mode and ended without a checkpoint.
    for (const auto& [name, last] : {std::pair("backup/backup.vdb", 7), {"backup/backup2.vdb", 8}})
        ASSERT_NO_FATAL_FAILURE(LeaveAWriteAheadLogAt(folder, name, last));
    // Makes sure that the versions 7 and 8 are read through the logs. If the files read as 1 and 2
    // here, the checks after the rotation would say nothing about the logs.
    ASSERT_EQ(std::pair(Version("backup/backup.vdb"), Version("backup/backup2.vdb")),
              std::pair(QString("7"), QString("8")));
    SetVersion(3);
    ASSERT_TRUE(backup.MakeDBBackup());
    // The 8 exists only in the log of the former backup2.vdb. Were the log left behind, backup.vdb
    // would not read as 8, and the new backup2.vdb would stand beside a log that isn't its own.
    EXPECT_EQ(std::pair(Version("backup/backup.vdb"), Version("backup/backup2.vdb")),
              std::pair(QString("8"), QString("3")))
        << "Each backup with its own log, or none";
    // The first entry is the database itself, which has to exist. The others are the files beside
    // it, and a fresh backup has none.
    for (const QString& part : FilesOfDatabase(folder.Path("backup/backup2.vdb")).sliced(1))
        EXPECT_FALSE(QFile::exists(part)) << qPrintable(part);
}

/// How a rotation is stopped at a rename: a kill of its process, or a failure of that rename.
enum class TStop { Kill, Failure };

/// Runs the work on the backups, stopped so before its `step`th rename. Answers whether it was, rather than done with
/// fewer renames.
bool StoppedAt(TStop stop, int step, const std::function<void()>& work)
{
    if (stop == TStop::Kill)
        return CutOffAt(step, TFileStep::Name, {"/backup/"}, work);
    // In force until the function returns, so it covers all of `work`, and HasFailed is asked
    // while it still exists.
    const TFailedStep failure(step, {"/backup/"});
    work();
    return failure.HasFailed();
}

/// The files of the backup folder that are no backup: what a rotation that was stopped may leave.
QStringList Leftovers(const TTempFolder& folder)
{
    QStringList leftovers;
    for (const QString& name : QDir(folder.Path("backup")).entryList(QDir::Files, QDir::Name)) {
        // The files the engine keeps beside a database belong to its backup: "backup2.vdb-wal" is
        // no leftover, while "rotation.plan" or a name that ends in ".kept" is one. The anchors
        // keep such longer names from matching.
        if (!QRegularExpression("^backup2?\\.vdb(-journal|-wal|-shm)?$").match(name).hasMatch())
            leftovers << name;
    }
    return leftovers;
}

TEST_F(Backup, ARotationStoppedAtAnyRenameAndTidiedUpByHandLosesNoBackupThatWasLeftAlone)
{
    for (const TStop stop : {TStop::Kill, TStop::Failure}) {
        int step = 1;
        for (bool isStopped = true; isStopped; ++step) {
            // Run once to learn which files a stop at this step leaves, then again for each choice
            // of files to remove, because the recovery and the backup at the end of a round change
            // the folder.
            const auto stopAtStep = [&] {
                ASSERT_NO_FATAL_FAILURE(MakeBackups(Layouts[0]));
                isStopped = StoppedAt(stop, step, [&] { std::ignore = backup.MakeDBBackup(); });
                // As the start does before it looks at the backups.
                RemoveUnfinishedWrites(folder.Path());
            };
            ASSERT_NO_FATAL_FAILURE(stopAtStep());
            for (const QStringList& removed : EachAndEachPair(Leftovers(folder))) {
                SCOPED_TRACE(QString("%1 at step %2, then %3 removed")
                                 .arg(stop == TStop::Kill ? "killed" : "failed")
                                 .arg(step)
                                 .arg(removed.join(", "))
                                 .toStdString());
                ASSERT_NO_FATAL_FAILURE(stopAtStep());
                const QString before = Files("backup");
                const bool wasRotated = Backups() == std::pair(QString("2"), QString("3"));
                // The versions that must survive: 1 and 2, as far as a file that isn't removed
                // holds them. If 1 is found only in a file about to be removed, its loss is the
                // doing of that removal and isn't counted.
                QSet<QString> leftAlone;
                for (const QString& name : QDir(folder.Path("backup")).entryList(QDir::Files)) {
                    const QString version = Version("backup/" + name);
                    if (!removed.contains(name) && (version == "1" || version == "2"))
                        leftAlone << version;
                }
                for (const QString& name : removed)
                    ASSERT_TRUE(QFile::remove(folder.Path("backup/" + name)));

                std::ignore = backup.AtTheStart();
                const auto [older, newer] = Backups();
                // A rotation that was complete has rightly pushed 1 out, so a leftover that still
                // holds 1 doesn't have to come back. Otherwise each version left alone must be
                // under one of the two backup names.
                if (wasRotated) {
                    EXPECT_EQ(std::pair(older, newer), std::pair(QString("2"), QString("3"))) << qPrintable(before);
                } else {
                    for (const QString& version : leftAlone)
                        EXPECT_TRUE(older == version || newer == version)
                            << qPrintable(version + " lost of " + before + ", now " + Files("backup"));
                }
                EXPECT_FALSE(QFile::exists(folder.Path("backup/rotation.plan"))) << qPrintable(Files("backup"));
                EXPECT_TRUE(QFile::exists(backup.GetLastVURBackupFile())) << "A restore finds one";

                // The backups go on, and keep the newest that was there.
                const QString newest = std::max(older, newer);
                SetVersion(4);
                ASSERT_TRUE(backup.MakeDBBackup()) << qPrintable(Files("backup"));
                EXPECT_EQ(Backups(), std::pair(newest, QString("4"))) << qPrintable(Files("backup"));
            }
        }
        // Holds when at least three steps were stopped: stops at 1 to 3 and a clean run at 4 leave
        // 5.
        EXPECT_GT(step, 4) << "It was stopped at each rename";
    }
}

TEST_F(Backup, AFolderInTheWayOfARenameOfTheRotationLosesNoBackup)
{
    // From the step at which it appears to the one at which it is gone again, or until after the run.
    for (const bool isGoneAfterTheRun : {false, true}) {
        int step = 1;
        for (bool isReached = true; isReached; ++step) {
            SCOPED_TRACE(
                QString("from step %1%2").arg(step).arg(isGoneAfterTheRun ? " until after the run" : "").toStdString());
            ASSERT_NO_FATAL_FAILURE(MakeBackups(Layouts[0]));
            const QString inTheWay = folder.Path("backup/backup2.vdb");
            int steps = 0;
            bool isMade = false;
            {
                // Called at the file steps in the backup folder. With `step` at 2, the folder
                // appears at the second step if the name is free then, and goes at the third
                // unless it is to stay. rmdir takes only an empty folder, so it can't delete a
                // backup that came to this name.
                const TFileStepWatch watch({"/backup/"}, [&](TFileStep) {
                    ++steps;
                    if (steps == step && !QFileInfo::exists(inTheWay))
                        isMade = QDir().mkdir(inTheWay);
                    else if (steps == step + 1 && isMade && !isGoneAfterTheRun)
                        QDir().rmdir(inTheWay);
                });
                std::ignore = backup.MakeDBBackup();
            }
            // Counts a round as reached even if the name was taken and no folder was made, or the
            // loop would end before the later steps at which the name is free.
            isReached = steps >= step;
            // The way must be clear before the start tidies up. If the folder is gone already,
            // rmdir just answers false, which is ignored.
            if (isMade)
                QDir().rmdir(inTheWay);

            std::ignore = backup.AtTheStart();
            EXPECT_TRUE(Backups() == std::pair(QString("1"), QString("2")) ||
                        Backups() == std::pair(QString("2"), QString("3")))
                << qPrintable(Files("backup"));
            SetVersion(4);
            ASSERT_TRUE(backup.MakeDBBackup()) << qPrintable(Files("backup"));
            // An undone rotation goes from 1 and 2 to 2 and 4, a finished one from 2 and 3 to 3
            // and 4.
            EXPECT_TRUE(QRegularExpression("^backup.vdb=[23] backup2.vdb=4$").match(Files("backup")).hasMatch())
                << qPrintable(Files("backup"));
        }
        EXPECT_GT(step, 4);
    }
}

TEST_F(Backup, ABackupDatedAheadOfTheClockCountsAsNoNewerAndIsPushedOutInTime)
{
    ASSERT_NO_FATAL_FAILURE(MakeFreshBackups());
    // Written while the clock was a year ahead.
    SetWritten(folder.Path("backup/backup2.vdb"), QDateTime::currentDateTime().addYears(1));
    EXPECT_EQ(backup.NewestSoundBackup().value().Path, folder.Path("backup/backup2.vdb")) << "The newer by its name";
    // The first backup moves version 2 with its date ahead to the older name, and the second
    // pushes it out. If dates decided, 2 would count as the newest and the fresh backup would be
    // the one to go.
    for (const auto& [version, files] :
         {std::pair(3, "backup.vdb=2 backup2.vdb=3"), {4, "backup.vdb=3 backup2.vdb=4"}}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
        EXPECT_EQ(Files("backup"), files);
        EXPECT_EQ(backup.NewestSoundBackup().value().Path, folder.Path("backup/backup2.vdb"));
        EXPECT_EQ(backup.GetNewestVURBackupFile(), folder.Path("backup/backup2.vdb"));
    }
}

TEST_F(Backup, AnythingButAFileUnderANameOfTheRotationFailsItBeforeItsFirstRenameAndSaysTheName)
{
    // Each entry blocks a name beside a backup that has no such file itself. The link leads to a
    // file that exists, so a check that follows links would take it for an ordinary file.
    const struct
    {
        const char* Name;
        std::function<bool(const QString&)> Make;
    } inTheWay[] = {
        {"backup2.vdb-wal", [](const QString& path) { return QDir().mkdir(path); }},
        {"backup.vdb-shm", [](const QString& path) { return QDir().mkdir(path); }},
        {"backup.vdb-journal", [this](const QString& path) { return QFile::link(folder.Path("vur.vdb"), path); }},
    };
    for (const auto& [name, make] : inTheWay) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(MakeBackups(Layouts[0]));
        const QString path = folder.Path(QString("backup/") + name);
        ASSERT_TRUE(make(path));
        int renames = 0;
        TStatus status;
        {
            // Counts only steps of the kind Name at the two backups themselves. It must be zero,
            // so the names are checked before the first backup moves, not when a rename fails.
            const TFileStepWatch watch({"/backup/backup.vdb", "/backup/backup2.vdb"},
                                       [&](TFileStep step) { renames += step == TFileStep::Name ? 1 : 0; });
            status = backup.MakeDBBackup();
        }
        ASSERT_FALSE(status);
        EXPECT_TRUE(status.Error().Message.contains(path)) << qPrintable(status.Error().Message);
        EXPECT_EQ(renames, 0);
        // No plan, second name or temporary file may stay behind, as this failure comes without a
        // start that would tidy up.
        EXPECT_EQ(QDir(folder.Path("backup")).entryList({"rotation*", "*.kept*", "backup.tmp*"}), QStringList());

        // Only then can the engine open the backup beside it again.
        ASSERT_TRUE(QFileInfo(path).isDir() ? QDir().rmdir(path) : QFile::remove(path));
        EXPECT_EQ(Backups(), std::pair(QString("1"), QString("2")));
        ASSERT_TRUE(backup.MakeDBBackup());
        EXPECT_EQ(Backups(), std::pair(QString("2"), QString("3")));
    }
}

/// How far the clock stood from the true time while the newer backup was written, before it was put right.
const struct
{
    const char* Clock;
    qint64 OffSeconds;
} ClocksThatStoodOff[] = {
    {"a day ahead", 86'400}, {"a week ahead", 7 * 86'400}, {"a year ahead", 365 * 86'400}, {"a day behind", -86'400}};

TEST_F(Backup, TheNewerBackupIsTheRotationsWhereverTheClockStoodWithOrWithoutLinks)
{
    // Whole seconds are enough, since the dates set below are an hour or more apart.
    const auto written = [this](const char* name) {
        return QFileInfo(folder.Path(QString("backup/") + name)).lastModified().toSecsSinceEpoch();
    };
    for (const auto& [clock, offSeconds] : ClocksThatStoodOff) {
        for (const bool hasLinks : {true, false}) {
            int step = 1;
            for (bool isCutOff = true; isCutOff; ++step) {
                SCOPED_TRACE(QString("%1, %2 links, cut off at rename %3")
                                 .arg(clock, hasLinks ? "with" : "without")
                                 .arg(step)
                                 .toStdString());
                ASSERT_NO_FATAL_FAILURE(MakeFreshBackups());
                const QDateTime now = QDateTime::currentDateTime();
                SetWritten(folder.Path("backup/backup.vdb"), now.addSecs(-7200));
                // A day ahead puts the newer backup 23 hours into the future. A day behind puts it
                // 25 hours into the past, before the older one at 2 hours, so that the dates
                // contradict the names.
                SetWritten(folder.Path("backup/backup2.vdb"), now.addSecs(-3600 + offSeconds));
                // Read back from the files, not computed, so that the later comparison has the
                // values as the file system keeps them.
                const std::pair dates(written("backup.vdb"), written("backup2.vdb"));
                SetVersion(3);
                // Lives to the end of the round, so the recovery and the next backup have to do
                // without links as well, not just the rotation.
                std::optional<TWithoutLinks> withoutLinks;
                if (!hasLinks)
                    withoutLinks.emplace(folder.Path());
                isCutOff = CutOffAt(step, TFileStep::Name, {"/backup/"}, [&] { std::ignore = backup.MakeDBBackup(); });
                RemoveUnfinishedWrites(folder.Path());
                std::ignore = backup.AtTheStart();

                const bool wasRotated = Backups() == std::pair(QString("2"), QString("3"));
                if (!wasRotated) {
                    ASSERT_EQ(Backups(), std::pair(QString("1"), QString("2"))) << qPrintable(Files("backup"));
                    EXPECT_EQ(std::pair(written("backup.vdb"), written("backup2.vdb")), dates)
                        << "An undo puts back each file with its dates";
                }
                // What the rescue offers, and what a restore on the command line takes.
                EXPECT_EQ(backup.NewestSoundBackup().value().Path, folder.Path("backup/backup2.vdb"));
                EXPECT_EQ(backup.GetNewestVURBackupFile(), folder.Path("backup/backup2.vdb"));
                // This one answers the older of the two, in contrast to GetNewestVURBackupFile.
                EXPECT_EQ(backup.GetLastVURBackupFile(), folder.Path("backup/backup.vdb"));

                SetVersion(4);
                ASSERT_TRUE(backup.MakeDBBackup()) << qPrintable(Files("backup"));
                EXPECT_EQ(Backups(), std::pair(QString(wasRotated ? "3" : "2"), QString("4")))
                    << "The next backup keeps the newer";
            }
            EXPECT_GT(step, 4) << "It was cut off at each rename";
        }
    }
}

TEST_F(Backup, AKillOrAFailureAtAnyStepOfTheUndoOfACutOffRotationLosesNoBackupAndTheNextStartFinishesIt)
{
    for (const TStop stop : {TStop::Kill, TStop::Failure}) {
        int step = 1;
        for (bool isCutOff = true; isCutOff; ++step) {
            int undoStep = 1;
            // For each place where the rotation is cut off, the undo is stopped at each of its own
            // steps. If there is nothing to undo, the first round isn't stopped and this loop ends
            // at once.
            for (bool isUndoStopped = true; isUndoStopped; ++undoStep) {
                SCOPED_TRACE(QString("step %1, then step %2 of the undo %3")
                                 .arg(step)
                                 .arg(undoStep)
                                 .arg(stop == TStop::Kill ? "killed" : "failed")
                                 .toStdString());
                ASSERT_NO_FATAL_FAILURE(MakeBackups(Layouts[1]));
                // Repeated with the same `step` in each inner round, so `isCutOff` gets the same
                // answer each time and the last one decides whether the outer loop goes on.
                isCutOff = CutOffAt(step, TFileStep::Name, {"/backup/"}, [&] { std::ignore = backup.MakeDBBackup(); });
                RemoveUnfinishedWrites(folder.Path());
                const std::pair rotated(Layouts[1].Versions.second, QString("3"));
                const bool wasRotated = Backups() == rotated;
                isUndoStopped = StoppedAt(stop, undoStep, [&] { std::ignore = backup.AtTheStart(); });

                // The second start, now undisturbed, has to cope with a half-done undo. Only after
                // it must the pair be whole and the folder free of leftovers.
                RemoveUnfinishedWrites(folder.Path());
                std::ignore = backup.AtTheStart();
                EXPECT_TRUE(Backups() == (wasRotated ? rotated : Layouts[1].Versions) || Backups() == rotated)
                    << qPrintable(Files("backup"));
                EXPECT_EQ(QDir(folder.Path("backup")).entryList({"rotation*", "*.kept*"}), QStringList());
            }
        }
        // At least seven renames must have been cut off: 7 and a clean run leave 9.
        EXPECT_GT(step, 8);
    }
}

TEST_F(Backup, ARotationWhoseUndoSomethingStopsForGoodIsSetAsideAndBackupsGoOnWithNoBackupLost)
{
    // Collects versions from every file in the folder, whatever its name. A backup therefore
    // counts as kept here even if it is only under a leftover name, which is less strict than
    // Backups().
    const auto versions = [&] {
        QSet<QString> versions;
        for (const QString& name : QDir(folder.Path("backup")).entryList(QDir::Files))
            versions << Version("backup/" + name);
        return versions;
    };
    int step = 1;
    int stuck = 0;
    for (bool isCutOff = true; isCutOff; ++step) {
        const auto cutOff = [&] {
            ASSERT_NO_FATAL_FAILURE(MakeBackups(Layouts[0]));
            isCutOff = CutOffAt(step, TFileStep::Name, {"/backup/"}, [&] { std::ignore = backup.MakeDBBackup(); });
            RemoveUnfinishedWrites(folder.Path());
        };
        ASSERT_NO_FATAL_FAILURE(cutOff());
        for (const QStringList& removed : EachAndEachPair(Leftovers(folder))) {
            SCOPED_TRACE(QString("step %1, then %2 removed").arg(step).arg(removed.join(", ")).toStdString());
            ASSERT_NO_FATAL_FAILURE(cutOff());
            for (const QString& name : removed)
                ASSERT_TRUE(QFile::remove(folder.Path("backup/" + name)));
            // Taken after the removals, so it holds just those of 1 and 2 that the recovery can
            // still find.
            const QSet<QString> leftAlone = versions() & QSet<QString>{"1", "2"};
            // The dealer fills a backup's name that the cut-off left free with a copy of the other one.
            for (const auto& [free, other] :
                 {std::pair("backup/backup.vdb", "backup/backup2.vdb"), {"backup/backup2.vdb", "backup/backup.vdb"}}) {
                // A file that the rotation didn't put there now holds the name that the undo may
                // need, which is how the undo gets stuck. If both names are taken or both are
                // free, nothing is copied.
                if (!QFile::exists(folder.Path(free)) && QFile::exists(folder.Path(other))) {
                    ASSERT_TRUE(QFile::copy(folder.Path(other), folder.Path(free)));
                }
            }
            const QString before = Files("backup");

            std::ignore = backup.AtTheStart();
            const TResult<TPlanSetAside> setAside = backup.SetAsidePlanNotToFollow();
            ASSERT_TRUE(setAside);
            // An empty File is fine too: then the start dealt with the rotation by itself. If a
            // plan was set aside, it must be reported as a stuck undo and not as a plan from
            // elsewhere.
            if (!setAside->File.isEmpty()) {
                ++stuck;
                EXPECT_TRUE(setAside->IsUndoStuck);
            }
            EXPECT_FALSE(QFile::exists(folder.Path("backup/rotation.plan"))) << qPrintable(Files("backup"));
            const bool wasRotated = Backups() == std::pair(QString("2"), QString("3"));
            EXPECT_TRUE(wasRotated || versions().contains(leftAlone)) << qPrintable(before + " -> " + Files("backup"));

            SetVersion(4);
            ASSERT_TRUE(backup.MakeDBBackup()) << qPrintable(before + " -> " + Files("backup"));
            EXPECT_EQ(backup.SetAsidePlanNotToFollow().ValueOr({"failed"}).File, "") << "Said once";
            // The set may hold more, such as versions in leftovers. What counts is that the newest
            // backup from before, 3 after a finished rotation or else 2, is there beside the new
            // 4.
            EXPECT_TRUE(versions().contains({wasRotated ? "3" : "2", "4"}))
                << qPrintable(before + " -> " + Files("backup"));
        }
    }
    // Without this the test would pass even if no round ever came to a stuck undo.
    EXPECT_GT(stuck, 0) << "Its undo was stuck at some step";
}

TEST_F(Backup, ARotationCutOffAfterAFailedStepLeavesNoSecondNameAtTheNextStart)
{
    // A failed link makes the second name a copy, which is no longer the same file as the one it names.
    for (int failedStep = 1; failedStep < 5; ++failedStep) {
        int step = 1;
        // The failure and the cut-off count the steps of the same run, so the cut-off comes
        // before, at or after the failed step. The loop ends when the rotation gets through
        // despite the failure.
        for (bool isCutOff = true; isCutOff; ++step) {
            SCOPED_TRACE(QString("step %1 failed, cut off at step %2").arg(failedStep).arg(step).toStdString());
            ASSERT_NO_FATAL_FAILURE(MakeBackups(Layouts[0]));
            isCutOff = CutOffAt(step, std::nullopt, {"/backup/"}, [&] {
                // Created within the work, so it ends with the rotation and the start after it
                // runs without failures.
                const TFailedStep failure(failedStep, {"/backup/"});
                std::ignore = backup.MakeDBBackup();
            });
            RemoveUnfinishedWrites(folder.Path());
            std::ignore = backup.AtTheStart();
            EXPECT_TRUE(Backups() == std::pair(QString("1"), QString("2")) ||
                        Backups() == std::pair(QString("2"), QString("3")))
                << qPrintable(Files("backup"));
            // Finding a second name only by its being the same file as a backup would miss the
            // copy and leave it here.
            EXPECT_EQ(QDir(folder.Path("backup")).entryList({"rotation*", "*.kept*"}), QStringList())
                << qPrintable(Files("backup"));
        }
    }
}
