/*
 * Queues the slow database jobs on a single worker and brings their results back to the caller.
 * The order of calls is therefore the order of work: a check of the database counts for the
 * backups asked for after it, and AfterWork can mark the end of the queue. WithDB gives a job its
 * own connection, while a backup works on the path alone.
 */
#include "db_maintenance.h"

#include "alerts/log.h"
#include "base/dates.h"
#include "db/db_backup.h"

// Settled once at the start, so backups made later in this run do not change the answer. The
// folder is only looked at when the database is new.
TDBMaintenance::TDBMaintenance(const TRunParts& parts)
    : fParts(parts),
      fSparesBackups(parts.DB.IsNew() && TDBBackup(parts.DB.DBPath, parts.Folders.GetVURBackupDir()).HasAnyBackup())
{
}

// The path is copied, but the clock is held by reference and must outlive the job. The connection
// is opened inside the job, on the worker's thread, and closes when the job ends.
template <class TWork, class TDone>
void TDBMaintenance::WithDB(QObject* context, TWork work, TDone done)
{
    const auto onOwnConnection = [path = fParts.DB.DBPath, &clock = fParts.Clock, work](const std::stop_token&) {
        TDBHandling db(path, clock, WorkerPatience, TLiteDB::TOpenMode::Existing);
        return work(db);
    };
    fWorker.Run(context, onOwnConnection, std::move(done));
}

void TDBMaintenance::CheckIntegrety(QObject* context, std::function<void(bool)> done)
{
    const auto check = [this](TDBHandling& db) {
        // A file that another program holds is not damaged, but unchecked.
        fIsDamaged = !db.DB.CheckIntegrety() && !db.DB.IsBusy();
        // A busy file is thus reported as sound, and backups are not withheld because of it.
        return !fIsDamaged;
    };
    WithDB(context, check, std::move(done));
}

void TDBMaintenance::Clean(QObject* context, std::function<void()> done)
{
    // The setting is read here, on the UI thread, and travels into the job as a copy.
    const auto clean = [resetsMarks = fParts.Properties().TempData](TDBHandling& db) {
        if (!db.Offers.DeleteOldData() || !db.DB.Vacuum())
            qCWarning(LogAlerts) << "Clean-up failed:" << db.DB.LastError();
        // False as well when the reset fails; the setting then stays on, and the next clean-up
        // tries again.
        return resetsMarks && db.Offers.ResetParking();
    };
    // The context is this object and not the caller's, so the setting is cleared even if the
    // caller has gone. The caller's own callback is queued behind it.
    WithDB(this, clean, [this](bool areMarksReset) {
        if (areMarksReset)
            fParts.Settings.Set(&TProperties::TempData, false);
    });
    AfterWork(context, std::move(done));
}

void TDBMaintenance::GetParkingEntries(TSearchEntryType type, QObject* context,
                                       std::function<void(TResult<TDataEntries>)> done)
{
    WithDB(
        context, [type](TDBHandling& db) { return db.Offers.GetParkingEntries(type); }, std::move(done));
}

void TDBMaintenance::MakeDBBackup(std::chrono::seconds ifOlderThan)
{
    // The age is tested first: with a limit of 24h, a stamp 23h old returns before the flag is
    // set. The other way round, the flag would stay set with no job to clear it.
    if (AgeOfStamp(fParts.Properties().LastBackup, fParts.Clock.Now()) < ifOlderThan ||
        std::exchange(fIsBackingUp, true))
        return;

    const TDBBackup backup(fParts.DB.DBPath, fParts.Folders.GetVURBackupDir());
    struct TRun
    {
        TResult<TPlanSetAside> PlanSetAside;
        TStatus Status;
        /// Not made of a damaged database, which the start said.
        bool IsWithheld = false;
    };
    fWorker.Run(
        this,
        [this, backup](const std::stop_token&) {
            // The plan is set aside before the damage is considered, so this happens even when no
            // backup follows. The damage flag is read on the worker's thread, where the check
            // wrote it.
            TRun run{backup.SetAsidePlanNotToFollow(), {}, fIsDamaged};
            // A plan left in the way fails the backup, for the reason that it stays.
            run.Status = !run.PlanSetAside ? TStatus(run.PlanSetAside.Error())
                         : fIsDamaged      ? TError{"The database is damaged"}
                                           : backup.MakeDBBackup(fSparesBackups);
            return run;
        },
        [this](const TRun& run) {
            // Cleared whatever the outcome, or no later backup could start.
            fIsBackingUp = false;
            if (run.PlanSetAside && !run.PlanSetAside->File.isEmpty())
                emit PlanSetAside(run.PlanSetAside->File, run.PlanSetAside->IsUndoStuck);
            if (run.Status) {
                // Stamped only after a success, which keeps a failed backup due.
                fParts.Settings.Set(&TProperties::LastBackup, LocalClockToUnix(fParts.Clock.Now()));
                emit BackupMade();
            } else {
                qCWarning(LogAlerts) << "Backup failed:" << run.Status.Error().Message;
                if (!run.IsWithheld)
                    emit BackupFailed(run.Status.Error());
            }
        });
}

// An empty job that waits its turn behind the others; its callback marks their end.
void TDBMaintenance::AfterWork(QObject* context, std::function<void()> done)
{
    fWorker.Run(
        context, [](const std::stop_token&) { return true; }, [done = std::move(done)](bool) { done(); });
}
