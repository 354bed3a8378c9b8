#include "db_backup.h"

#include "base/files.h"
#include "base/lite_db.h"

#include <QDir>
#include <QScopeGuard>

#include <sqlite3.h>

namespace {

QString JournalOf(const QString& databaseFile)
{
    return databaseFile + "-journal";
}

bool DatabaseExists(const QString& file)
{
    return QFile::exists(file) || QFile::exists(JournalOf(file));
}

void RemoveDatabase(const QString& file)
{
    QFile::remove(file);
    QFile::remove(JournalOf(file));
}

/// A consistent copy through the engine, which waits for writers and refuses a source that is no database.
TStatus CopyDatabase(const QString& sourceFile, const QString& targetFile)
{
    const TLiteDB source(sourceFile, TLiteDB::TOpenMode::ReadOnly);
    if (!source.IsOpen())
        return TError{sourceFile + ": " + source.LastError()};

    RemoveDatabase(targetFile);
    TLiteDB target(targetFile, TLiteDB::TOpenMode::CreateUTF16);
    // The copy has to be on the disk before it replaces anything.
    if (target.Exec("PRAGMA synchronous = FULL") < 0)
        return TError{targetFile + ": " + target.LastError()};

    sqlite3_backup* backup = sqlite3_backup_init(target.Handle(), "main", source.Handle(), "main");
    // All in one step: between steps every new offer would make the copy start over.
    const int code = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(target.Handle());
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE)
        return TError{targetFile + ": " + sqlite3_errstr(code)};
    return {};
}

struct TMove
{
    QString From;
    QString To;
};

/// Moves those of the files that exist, all or none.
TStatus MoveFiles(const QList<TMove>& moves)
{
    QList<TMove> done;
    for (const TMove& move : moves) {
        if (!QFile::exists(move.From))
            continue;
        if (TStatus status = ReplaceFile(move.From, move.To); !status) {
            for (const TMove& undo : done)
                std::ignore = ReplaceFile(undo.To, undo.From);
            return status;
        }
        done.prepend(move);
    }
    return {};
}

} // namespace

bool HasRestoreSwitch(const QStringList& arguments)
{
    return arguments.contains(RestoreSwitch, Qt::CaseInsensitive) ||
           arguments.contains(u'/' + RestoreSwitch.sliced(1), Qt::CaseInsensitive);
}

TDBBackup::TDBBackup(QString databaseFile, QString backupFolder)
    : fDatabaseFile(std::move(databaseFile)), fBackupFolder(std::move(backupFolder))
{
}

TStatus TDBBackup::MakeDBBackup() const
{
    QDir().mkpath(fBackupFolder);
    const QString copy = QDir(fBackupFolder).filePath("backup.tmp");
    const auto tidyUp = qScopeGuard([&copy] { RemoveDatabase(copy); });
    const TStatus status = CopyDatabase(fDatabaseFile, copy);
    return status ? Rotate(copy) : status;
}

QString TDBBackup::GetLastVURBackupFile() const
{
    return QDir(fBackupFolder).filePath("backup.vdb");
}

QString TDBBackup::GetNewestVURBackupFile() const
{
    return QFile::exists(NewerBackupFile()) ? NewerBackupFile() : GetLastVURBackupFile();
}

bool TDBBackup::HasBackup() const
{
    return QFile::exists(GetLastVURBackupFile());
}

bool TDBBackup::IsDatabaseLost() const
{
    // A journal beside the empty file would give the engine the content back.
    const QFileInfo database(fDatabaseFile);
    return database.exists() && database.size() == 0 && !QFile::exists(JournalOf(fDatabaseFile)) && HasBackup();
}

TStatus TDBBackup::RestoreVURBackUpFile(const QString& backupFile) const
{
    const QString copy = fDatabaseFile + ".tmp";
    const auto tidyUp = qScopeGuard([&copy] { RemoveDatabase(copy); });
    const TStatus status = CopyDatabase(backupFile, copy);
    return status ? SwapIn(copy) : status;
}

QString TDBBackup::NewerBackupFile() const
{
    return QDir(fBackupFolder).filePath("backup2.vdb");
}

TStatus TDBBackup::Rotate(const QString& newBackup) const
{
    const QString older = GetLastVURBackupFile();
    const QString newer = NewerBackupFile();
    return HasBackup() ? MoveFiles({{newer, older}, {newBackup, newer}}) : ReplaceFile(newBackup, older);
}

TStatus TDBBackup::SwapIn(const QString& newDatabase) const
{
    const QFileInfo database(fDatabaseFile);
    const QString old = database.dir().filePath(database.completeBaseName() + ".old");
    int number = 1;
    const auto numbered = [&] { return old + u'.' + QString::number(number); };
    while (DatabaseExists(numbered()))
        ++number;

    // A journal goes with its file: left behind, the engine would play it back into the restored one.
    return MoveFiles({
        {old, numbered()},
        {JournalOf(old), JournalOf(numbered())},
        {fDatabaseFile, old},
        {JournalOf(fDatabaseFile), JournalOf(old)},
        {newDatabase, fDatabaseFile},
    });
}
