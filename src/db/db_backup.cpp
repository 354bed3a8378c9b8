#include "db_backup.h"

#include "base/files.h"
#include "base/lite_db.h"

#include <QDir>
#include <QScopeGuard>

#include <sqlite3.h>

#include <filesystem>

namespace {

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

/// Whether a thorough look finds the copy holding the program's data, and if not, what the file it was made of is.
TStatus RequireData(const QString& copy, const QString& madeOf)
{
    const TDBFileKind kind = TDBFileKind::Of(copy, TDBLook::Thorough);
    if (!kind.HoldsData())
        return TError{madeOf + ": " + kind.Shortcoming()};
    return {};
}

/// Gives the file a second name, or where the file system has no such thing, a copy under it.
TStatus KeepAs(const QString& file, const QString& name)
{
    std::error_code error;
    std::filesystem::create_hard_link(QFile(file).filesystemFileName(), QFile(name).filesystemFileName(), error);
    if (!error || QFile::copy(file, name))
        return {};
    return TError{name + ": " + QString::fromStdString(error.message())};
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

TStatus TDBBackup::MakeDBBackup(bool sparesWork) const
{
    if (sparesWork && QFile::exists(NewerBackupFile()) &&
        TDBFileKind::Of(GetLastVURBackupFile(), TDBLook::Thorough).HoldsWork)
        return TError{GetLastVURBackupFile() + ": kept, since it holds searches or parked vehicles"};

    QDir().mkpath(fBackupFolder);
    const QString copy = QDir(fBackupFolder).filePath("backup.tmp");
    const auto tidyUp = qScopeGuard([&copy] { RemoveDatabase(copy); });
    TStatus status = CopyDatabase(fDatabaseFile, copy);
    // A file emptied or damaged by something else would push out the backups that can still mend it.
    if (status)
        status = RequireData(copy, fDatabaseFile);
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

std::optional<TBackupFile> TDBBackup::NewestSoundBackup() const
{
    for (const QString& file : {NewerBackupFile(), GetLastVURBackupFile()}) {
        if (const TDBFileKind kind = TDBFileKind::Of(file, TDBLook::Thorough); kind.HoldsData())
            return TBackupFile{file, kind};
    }
    return std::nullopt;
}

bool TDBBackup::HasBackup() const
{
    return QFile::exists(GetLastVURBackupFile());
}

bool TDBBackup::HasAnyBackup() const
{
    return HasBackup() || QFile::exists(NewerBackupFile());
}

bool TDBBackup::IsDatabaseLost() const
{
    return HasAnyBackup() && TDBFileKind::Of(fDatabaseFile, TDBLook::Quick).IsLost();
}

TDBStartStep TDBBackup::AtTheStart() const
{
    const QString copy = RestoredCopy();
    if (const TDBFileKind database = TDBFileKind::Of(fDatabaseFile, TDBLook::Quick); !database.IsLost()) {
        // Left by a restore that was cut off before its copy was complete, or that the dealer has since gone past.
        if (database.HoldsData())
            RemoveDatabase(copy);
        return TDBStartStep::Open;
    }
    // The copy holds the backup of the day of that restore, which newer backups may have gone past.
    const TDBFileKind restored = TDBFileKind::Of(copy, TDBLook::Thorough);
    if (restored.HoldsData()) {
        const std::optional<TBackupFile> newest = NewestSoundBackup();
        if (!newest || restored.Written >= newest->Kind.Written)
            return TDBStartStep::FinishRestore;
    }
    return HasAnyBackup() ? TDBStartStep::Rescue : TDBStartStep::Open;
}

TStatus TDBBackup::FinishRestore() const
{
    const TStatus holdsData = RequireData(RestoredCopy(), RestoredCopy());
    return holdsData ? SwapIn(RestoredCopy()) : holdsData;
}

TStatus TDBBackup::RestoreVURBackUpFile(const QString& backupFile) const
{
    const QString copy = RestoredCopy();
    const auto tidyUp = qScopeGuard([&copy] { RemoveDatabase(copy); });
    TStatus status = CopyDatabase(backupFile, copy);
    if (status)
        status = RequireData(copy, backupFile);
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
    const QList<TMove> makeRoom = {{old, numbered()}, {JournalOf(old), JournalOf(numbered())}};
    if (TStatus moved = MoveFiles(makeRoom); !moved)
        return moved;

    // The database keeps its name until the copy takes it in one step, so that no moment is without one.
    const bool keepsOld = QFile::exists(fDatabaseFile);
    TStatus swapped = keepsOld ? KeepAs(fDatabaseFile, old) : TStatus();
    // A journal goes with its file: left behind, the engine would play it back into the restored one.
    if (swapped)
        swapped = MoveFiles({{JournalOf(fDatabaseFile), JournalOf(old)}, {newDatabase, fDatabaseFile}});
    if (!swapped) {
        if (keepsOld)
            QFile::remove(old);
        std::ignore = MoveFiles({{numbered(), old}, {JournalOf(numbered()), JournalOf(old)}});
    }
    return swapped;
}
