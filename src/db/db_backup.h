#pragma once

#include "base/result.h"
#include "db/database_file.h"

#include <QStringList>

#include <optional>

/// The argument that makes the program offer a restore when it starts.
inline const QString RestoreSwitch = QStringLiteral("-restoredb");

/// Whether the arguments hold that switch, after "-" or "/" and in any letter case.
bool HasRestoreSwitch(const QStringList& arguments);

/// What the start does with the database file before it opens it.
enum class TDBStartStep {
    Open,
    /// A restore ended after its copy was complete and before the copy took the database's place: the copy goes in.
    FinishRestore,
    /// The database is lost beside backups: the dealer is offered the newest one that holds the program's data.
    Rescue,
};

/// A backup, and what it is.
struct TBackupFile
{
    QString Path;
    TDBFileKind Kind;
};

/// A plan of renames that was moved out of the way of the backups.
struct TPlanSetAside
{
    /// Where it is now; empty where no plan was set aside.
    QString File;
    /// Whether it was one of the rotation's, which left the files that its undo could not bring back where they are.
    bool IsUndoStuck = false;
};

/// The two backups of the user database: "backup.vdb" and, once that exists, the newer "backup2.vdb". Which of them is
/// newer is told by their names, which the rotation and every undo of it keep in that order, never by their dates,
/// which follow a clock that may have stood ahead or behind. It holds only paths, so any thread may use a copy; one
/// operation at a time.
class TDBBackup
{
public:
    TDBBackup(QString databaseFile, QString backupFolder);

    /// Copies the database while it is in use. The earlier backups move up only once the copy is complete and holds the
    /// program's data, and the older one is pushed out; a failure at any step leaves both as they were, and what a kill
    /// left of a rotation is undone first. A copy without searches or parked vehicles never pushes out a backup that
    /// holds some, or may, whatever put that file in place. With `sparesWork`, as in a run whose database was made new,
    /// no backup that holds them is pushed out at all: it may hold all that the new one lacks.
    TStatus MakeDBBackup(bool sparesWork = false) const;

    /// The backup that a restore takes: "backup.vdb", the older one, which is less likely to hold the damage already;
    /// where only the newer one is left, that one.
    QString GetLastVURBackupFile() const;
    /// The newest backup.
    QString GetNewestVURBackupFile() const;
    /// The newest of the backups that hold the program's data, looked at thoroughly, each waited for as long as
    /// `patience` while another program holds it. One that it held for longer is answered as `Held`, and not passed
    /// over for an older one.
    std::optional<TBackupFile> NewestSoundBackup(std::chrono::milliseconds patience = {}) const;
    bool HasBackup() const;
    /// Whether either backup exists.
    bool HasAnyBackup() const;

    /// Whether the database is missing, empty, too short to be the engine's or without the program's tables while a
    /// backup exists: what it held is lost, not yet made.
    bool IsDatabaseLost() const;

    /// Undoes what a rotation that was cut off took of its renames, so that both backups are as they were before it:
    /// before anything looks at them. Where its plan was removed since, the older backup that it left under a second
    /// name goes back under the older name, the other one moving up where that is free. Hold the single-instance lock.
    TStatus MendCutOffRotation() const;
    /// Moves a plan of renames out of the way of the next backups, to a name of its own: one that the rotation does not
    /// follow, as something else wrote it, or one of its own that it cannot undo now, as something stands in the way of
    /// it since the start tried. Answers that name, or none where no such plan was there.
    TResult<TPlanSetAside> SetAsidePlanNotToFollow() const;

    /// What the start has to do. A restore that was cut off is finished only while its copy is at least as new as every
    /// backup that holds the program's data; beside a sound database the copy is removed. Hold the single-instance
    /// lock.
    TDBStartStep AtTheStart() const;
    /// Puts the copy of a restore that was cut off in the database's place, as the restore would have.
    TStatus FinishRestore() const;

    /// Moves both backups, and the database where one is left, into a folder of their own below the backup folder,
    /// named after `now`, where no later backup reaches them; so the start makes a new database. Answers that folder.
    /// After a failure nothing has changed.
    TResult<QString> SetAsideBackups(const QDateTime& now) const;

    /// Puts that backup in the database's place and keeps the replaced file as "vur.old". A backup that does not hold
    /// the program's data is refused. After a failure nothing has changed. No connection may be open, so hold the
    /// single-instance lock.
    TStatus RestoreVURBackUpFile() const { return RestoreVURBackUpFile(GetLastVURBackupFile()); }
    TStatus RestoreVURBackUpFile(const QString& backupFile) const;

private:
    QString OlderBackupFile() const;
    QString NewerBackupFile() const;
    /// Every file that a rotation moves: the backups and the new copy, each with its journal and logs.
    QStringList BackupFiles() const;
    /// Those that exist, the newest first.
    QStringList BackupsNewestFirst() const;
    /// The one that the next backup pushes out, once there are two.
    std::optional<QString> PushedOut() const;
    QString RestoredCopy() const { return fDatabaseFile + ".tmp"; }
    /// Where a restore keeps the replaced database.
    QString OldDatabaseFile() const;
    /// Where a restore keeps the plan of its renames until they are all done.
    QString RestorePlan() const;
    /// Every file that a restore moves: the database, the replaced one and the copy, each with its journal and logs.
    QStringList RestoreFiles() const;
    TStatus Rotate(const QString& newBackup) const;
    /// Where a rotation keeps the plan of its renames until they are all done.
    QString RotationPlan() const;
    /// Where a backup is copied before the rotation.
    QString NewBackupCopy() const;
    TStatus SwapIn(const QString& newDatabase) const;

    QString fDatabaseFile;
    QString fBackupFolder;
};
