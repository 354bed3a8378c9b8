#pragma once

#include "alerts/run_parts.h"
#include "base/bg_worker.h"

inline constexpr std::chrono::seconds BackupInterval = 24h;

/// The slow work on the user database, one job after the other on a thread and a connection of its own. Lives on the UI
/// thread, where each `done` is called unless its `context` is gone.
class TDBMaintenance final : public QObject
{
    Q_OBJECT

public:
    explicit TDBMaintenance(const TRunParts& parts);

    /// A database that fails is not backed up in this run: it would push out the backups that can still mend it.
    void CheckIntegrety(QObject* context, std::function<void(bool isSound)> done);

    /// Deletes old offers and compacts the file, and resets the deleted marks when the settings ask for that. Meanwhile
    /// the database is locked. What fails is left for the next start.
    void Clean(QObject* context, std::function<void()> done);

    /// Reads a category's watch list, newest first.
    void GetParkingEntries(TSearchEntryType type, QObject* context, std::function<void(TResult<TDataEntries>)> done);

    /// Makes a backup if the last one is at least that old, or stamped ahead of the clock. After a failure it stays
    /// due. A database that the start had to make new beside backups pushes out none that holds searches or parked
    /// vehicles. A plan of renames that the rotation does not follow, or cannot undo now, is set aside first.
    void MakeDBBackup(std::chrono::seconds ifOlderThan);

    /// Calls `done` when all that was asked for so far has ended.
    void AfterWork(QObject* context, std::function<void()> done);

signals:
    /// A plan of renames in the backup folder that something else wrote, or one of the rotation's whose undo is stuck,
    /// was moved to that file, so that backups go on.
    void PlanSetAside(const QString& file, bool isUndoStuck);
    /// A backup that was due failed, and why; also where a plan in its way could not be set aside.
    void BackupFailed(const TError& reason);
    void BackupMade();

private:
    template <class TWork, class TDone>
    void WithDB(QObject* context, TWork work, TDone done);

    const TRunParts& fParts;
    const bool fSparesBackups;
    bool fIsBackingUp = false;
    /// Only for the worker's thread.
    bool fIsDamaged = false;
    TVURBGWorker fWorker{1};
};
