#pragma once

#include "base/result.h"

#include <QStringList>

/// The argument that makes the program offer a restore when it starts.
inline const QString RestoreSwitch = QStringLiteral("-restoredb");

/// Whether the arguments hold that switch, after "-" or "/" and in any letter case.
bool HasRestoreSwitch(const QStringList& arguments);

/// The two backups of the user database: "backup.vdb" and, once that exists, the newer "backup2.vdb".
/// It holds only paths, so any thread may use a copy; one operation at a time.
class TDBBackup
{
public:
    TDBBackup(QString databaseFile, QString backupFolder);

    /// Copies the database while it is in use. The earlier backups move up only once the copy is complete. With
    /// `sparesWork`, as in a run whose database was made new, no backup that holds searches or parked vehicles is
    /// pushed out: it may hold all that the new one lacks.
    TStatus MakeDBBackup(bool sparesWork = false) const;

    /// The backup that a restore takes: the older one, which is less likely to hold the damage already.
    QString GetLastVURBackupFile() const;
    /// The backup that holds the most.
    QString GetNewestVURBackupFile() const;
    bool HasBackup() const;
    /// Whether either backup exists.
    bool HasAnyBackup() const;

    /// Whether the database is missing, or holds none of the program's tables, while a backup exists: what it held is
    /// lost, not yet made.
    bool IsDatabaseLost() const;

    /// Whether a restore ended after its copy was complete and before the copy took the database's place, which is
    /// still missing or empty.
    bool IsRestoreUnfinished() const;
    /// Puts that copy in the database's place, as the restore would have.
    TStatus FinishRestore() const { return SwapIn(RestoredCopy()); }

    /// Puts that backup in the database's place and keeps the replaced file as "vur.old". After a failure nothing has
    /// changed. No connection may be open, so hold the single-instance lock.
    TStatus RestoreVURBackUpFile() const { return RestoreVURBackUpFile(GetLastVURBackupFile()); }
    TStatus RestoreVURBackUpFile(const QString& backupFile) const;

private:
    QString NewerBackupFile() const;
    QString RestoredCopy() const { return fDatabaseFile + ".tmp"; }
    bool IsDatabaseEmpty() const;
    TStatus Rotate(const QString& newBackup) const;
    TStatus SwapIn(const QString& newDatabase) const;

    QString fDatabaseFile;
    QString fBackupFolder;
};
