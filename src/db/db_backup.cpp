#include "db_backup.h"

#include "base/files.h"
#include "base/lite_db.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace {

bool DatabaseExists(const QString& file)
{
    const QStringList parts = QStringList{file} + CompanionsOf(file);
    return std::ranges::any_of(parts, [](const QString& part) { return QFile::exists(part); });
}

void RemoveDatabase(const QString& file)
{
    for (const QString& part : QStringList{file} + CompanionsOf(file)) {
        if (QFile::exists(part))
            QFile::remove(part);
    }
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

/// What a thorough look finds the copy to be, where it holds the program's data; if not, what the file it was made of
/// is.
TResult<TDBFileKind> RequireData(const QString& copy, const QString& madeOf)
{
    const TDBFileKind kind = TDBFileKind::Of(copy, TDBLook::Thorough);
    if (!kind.HoldsData())
        return TError{madeOf + ": " + kind.Shortcoming()};
    return kind;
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

/// The second name of a file that a move replaces, while a later move may still fail.
QString KeptName(const QString& file)
{
    return file + ".kept";
}

/// Moves those of the files that exist, all or none. A file that a move replaces keeps a second name until the last
/// move is done, so that the undo can bring it back too.
TStatus MoveFiles(const QList<TMove>& moves)
{
    struct TDone
    {
        TMove Move;
        bool KeepsTarget = false;
    };
    QList<TDone> done;
    const auto undo = [&done](TStatus status) {
        for (const TDone& step : done) {
            std::ignore = ReplaceFile(step.Move.To, step.Move.From);
            if (step.KeepsTarget)
                std::ignore = ReplaceFile(KeptName(step.Move.To), step.Move.To);
        }
        return status;
    };
    for (qsizetype index = 0; index < moves.size(); ++index) {
        const TMove& move = moves[index];
        if (!QFile::exists(move.From))
            continue;
        const bool keepsTarget = index + 1 < moves.size() && QFile::exists(move.To);
        if (keepsTarget) {
            QFile::remove(KeptName(move.To));
            if (TStatus kept = KeepAs(move.To, KeptName(move.To)); !kept)
                return undo(kept);
        }
        if (TStatus status = ReplaceFile(move.From, move.To); !status) {
            if (keepsTarget)
                QFile::remove(KeptName(move.To));
            return undo(status);
        }
        done.prepend({move, keepsTarget});
    }
    for (const TDone& step : done) {
        if (step.KeepsTarget)
            QFile::remove(KeptName(step.Move.To));
    }
    return {};
}

/// Those of the database's files that exist, each moved to the same part of `to`.
QList<TMove> WithCompanions(const QString& from, const QString& to)
{
    QList<TMove> moves;
    const QStringList fromParts = QStringList{from} + CompanionsOf(from);
    const QStringList toParts = QStringList{to} + CompanionsOf(to);
    for (qsizetype index = 0; index < fromParts.size(); ++index)
        moves.push_back({fromParts[index], toParts[index]});
    return moves;
}

/// The date by which backups are told apart: the one the rescue shows.
QDateTime WrittenAt(const QString& file)
{
    return QFileInfo(file).lastModified();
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
    const std::optional<QString> pushedOut = PushedOut();
    const auto holdsWork = [](const QString& file) { return TDBFileKind::Of(file, TDBLook::Thorough).HoldsWork; };
    if (sparesWork && pushedOut && holdsWork(*pushedOut))
        return TError{*pushedOut + ": kept, since it holds searches or parked vehicles"};

    QDir().mkpath(fBackupFolder);
    // What a rotation that was cut off, or failed to tidy up, left of a backup it pushed out.
    for (const QString& backup : {GetLastVURBackupFile(), NewerBackupFile()}) {
        if (QFile::exists(KeptName(backup)))
            QFile::remove(KeptName(backup));
    }
    const QString copy = QDir(fBackupFolder).filePath("backup.tmp");
    const auto tidyUp = qScopeGuard([&copy] { RemoveDatabase(copy); });
    if (TStatus copied = CopyDatabase(fDatabaseFile, copy); !copied)
        return copied;
    // A file emptied or damaged by something else would push out the backups that can still mend it.
    const TResult<TDBFileKind> kind = RequireData(copy, fDatabaseFile);
    if (!kind)
        return kind.Error();
    // So would another installation's file, or a copy of a new one, put in the database's place.
    if (!kind->HoldsWork && pushedOut && holdsWork(*pushedOut))
        return TError{*pushedOut + ": kept, since it holds searches or parked vehicles and " + fDatabaseFile +
                      " holds none"};
    return Rotate(copy);
}

QString TDBBackup::GetLastVURBackupFile() const
{
    return QDir(fBackupFolder).filePath("backup.vdb");
}

QString TDBBackup::GetNewestVURBackupFile() const
{
    return BackupsNewestFirst().value(0, GetLastVURBackupFile());
}

std::optional<TBackupFile> TDBBackup::NewestSoundBackup(std::chrono::milliseconds patience) const
{
    for (const QString& file : BackupsNewestFirst()) {
        const TDBFileKind kind = TDBFileKind::Of(file, TDBLook::Thorough, patience);
        if (kind.HoldsData() || kind.State == TDBFileState::Held)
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
    const TResult<TDBFileKind> holdsData = RequireData(RestoredCopy(), RestoredCopy());
    return holdsData ? SwapIn(RestoredCopy()) : holdsData.Error();
}

TResult<QString> TDBBackup::SetAsideBackups(const QDateTime& now) const
{
    const QDir backups(fBackupFolder);
    QString folder = backups.filePath("unusable-" + now.toString("yyyy-MM-dd-HHmmss"));
    for (int number = 1; QFileInfo::exists(folder); ++number)
        folder = backups.filePath("unusable-" + now.toString("yyyy-MM-dd-HHmmss") + u'-' + QString::number(number));
    if (!QDir().mkpath(folder))
        return TError{folder + ": cannot be made"};

    QList<TMove> moves;
    for (const QString& file : {GetLastVURBackupFile(), NewerBackupFile(), fDatabaseFile})
        moves += WithCompanions(file, QDir(folder).filePath(QFileInfo(file).fileName()));
    if (TStatus moved = MoveFiles(moves); !moved) {
        QDir().rmdir(folder);
        return moved.Error();
    }
    return folder;
}

TStatus TDBBackup::RestoreVURBackUpFile(const QString& backupFile) const
{
    const QString copy = RestoredCopy();
    const auto tidyUp = qScopeGuard([&copy] { RemoveDatabase(copy); });
    if (TStatus copied = CopyDatabase(backupFile, copy); !copied)
        return copied;
    const TResult<TDBFileKind> holdsData = RequireData(copy, backupFile);
    return holdsData ? SwapIn(copy) : holdsData.Error();
}

QString TDBBackup::NewerBackupFile() const
{
    return QDir(fBackupFolder).filePath("backup2.vdb");
}

QStringList TDBBackup::BackupsNewestFirst() const
{
    QStringList files;
    for (const QString& file : {NewerBackupFile(), GetLastVURBackupFile()}) {
        if (QFile::exists(file))
            files << file;
    }
    // Of two of the same date, the newer by name.
    std::ranges::stable_sort(files, std::greater(), WrittenAt);
    return files;
}

std::optional<QString> TDBBackup::PushedOut() const
{
    const QStringList backups = BackupsNewestFirst();
    return backups.size() == 2 ? std::optional(backups.back()) : std::nullopt;
}

TStatus TDBBackup::Rotate(const QString& newBackup) const
{
    const QString older = GetLastVURBackupFile();
    const QString newer = NewerBackupFile();
    const QStringList backups = BackupsNewestFirst();
    if (backups.isEmpty())
        return ReplaceFile(newBackup, older);
    // The newest backup stays, under the older one's name, and the new one takes the other name.
    if (backups.front() == older)
        return ReplaceFile(newBackup, newer);
    return MoveFiles({{newer, older}, {newBackup, newer}});
}

TStatus TDBBackup::SwapIn(const QString& newDatabase) const
{
    const QFileInfo database(fDatabaseFile);
    const QString old = database.dir().filePath(database.completeBaseName() + ".old");
    int number = 1;
    const auto numbered = [&] { return old + u'.' + QString::number(number); };
    while (DatabaseExists(numbered()))
        ++number;
    if (TStatus moved = MoveFiles(WithCompanions(old, numbered())); !moved)
        return moved;

    // The database keeps its name until the copy takes it in one step, so that no moment is without one.
    const bool keepsOld = QFile::exists(fDatabaseFile);
    TStatus swapped = keepsOld ? KeepAs(fDatabaseFile, old) : TStatus();
    // A journal or a write-ahead log goes with its file: left behind, the engine would play it back into the restored
    // one.
    if (swapped)
        swapped = MoveFiles(WithCompanions(fDatabaseFile, old).sliced(1) + QList<TMove>{{newDatabase, fDatabaseFile}});
    if (!swapped) {
        if (keepsOld)
            QFile::remove(old);
        std::ignore = MoveFiles(WithCompanions(numbered(), old));
    }
    return swapped;
}
