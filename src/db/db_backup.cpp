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

/// Makes each target what its source is, all or none: a source that is missing removes its target, as a journal or a
/// log of the file that a database replaces would be played back into it. A file that a move replaces or removes keeps
/// a second name until the last move is done, so that the undo can bring it back too.
TStatus MoveFiles(const QList<TMove>& moves)
{
    struct TDone
    {
        TMove Move;
        bool IsMoved = false;
        bool KeepsTarget = false;
    };
    QList<TDone> done;
    const auto undo = [&done](TStatus status) {
        for (const TDone& step : done) {
            if (step.IsMoved)
                std::ignore = ReplaceFile(step.Move.To, step.Move.From);
            if (step.KeepsTarget)
                std::ignore = ReplaceFile(KeptName(step.Move.To), step.Move.To);
        }
        return status;
    };
    for (qsizetype index = 0; index < moves.size(); ++index) {
        const TMove& move = moves[index];
        const bool isMoved = QFile::exists(move.From);
        if (!isMoved && !QFile::exists(move.To))
            continue;
        const bool keepsTarget = index + 1 < moves.size() && QFile::exists(move.To);
        if (keepsTarget) {
            QFile::remove(KeptName(move.To));
            if (TStatus kept = KeepAs(move.To, KeptName(move.To)); !kept)
                return undo(kept);
        }
        TStatus status = isMoved ? ReplaceFile(move.From, move.To) : TStatus();
        if (!isMoved && !QFile::remove(move.To))
            status = TError{move.To + ": cannot be removed"};
        if (!status) {
            if (keepsTarget)
                QFile::remove(KeptName(move.To));
            return undo(status);
        }
        done.prepend({move, isMoved, keepsTarget});
    }
    for (const TDone& step : done) {
        if (step.KeepsTarget)
            QFile::remove(KeptName(step.Move.To));
    }
    return {};
}

/// The database's files, each moved to the same part of `to`.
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
    QDir().mkpath(fBackupFolder);
    MendCutOffRotation();
    const std::optional<QString> pushedOut = PushedOut();
    // Why the one that the rotation would push out may hold searches or parked vehicles: so may one that cannot be told
    // now, held by another program beyond a wait or with a journal still to be played back, and one that is damaged.
    const auto whyKept = [&pushedOut]() -> std::optional<QString> {
        if (!pushedOut)
            return std::nullopt;
        const TDBFileKind kind = TDBFileKind::Of(*pushedOut, TDBLook::Thorough, WorkerPatience);
        if (kind.HoldsWork)
            return *pushedOut + ": kept, since it holds searches or parked vehicles";
        if (kind.State == TDBFileState::Held || kind.State == TDBFileState::Unknown ||
            kind.State == TDBFileState::Damaged)
            return *pushedOut + ": kept, since it may hold searches or parked vehicles and is " + kind.Shortcoming();
        return std::nullopt;
    };
    if (sparesWork) {
        if (const std::optional<QString> why = whyKept())
            return TError{*why};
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
    if (!kind->HoldsWork) {
        if (const std::optional<QString> why = whyKept())
            return TError{*why + ", and " + fDatabaseFile + " holds none"};
    }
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
    MendCutOffRotation();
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
    // Each backup goes with its journal and log, and pushes out those of the one it replaces.
    if (backups.isEmpty())
        return MoveFiles(WithCompanions(newBackup, older));
    // The newest backup stays, under the older one's name, and the new one takes the other name.
    if (backups.front() == older)
        return MoveFiles(WithCompanions(newBackup, newer));
    return MoveFiles(WithCompanions(newer, older) + WithCompanions(newBackup, newer));
}

void TDBBackup::MendCutOffRotation() const
{
    const QString older = GetLastVURBackupFile();
    const QString newer = NewerBackupFile();
    const QStringList olderParts = QStringList{older} + CompanionsOf(older);
    const QStringList newerParts = QStringList{newer} + CompanionsOf(newer);
    if (std::ranges::none_of(olderParts, [](const QString& part) { return QFile::exists(KeptName(part)); }))
        return;
    const auto isSameFile = [](const QString& one, const QString& other) {
        std::error_code error;
        return std::filesystem::equivalent(QFile(one).filesystemFileName(), QFile(other).filesystemFileName(), error);
    };
    // Its last rename, of the new backup, is done: only the second names of what it pushed out are left.
    const bool isDone = !QFile::exists(QDir(fBackupFolder).filePath("backup.tmp")) && QFile::exists(older) &&
                        QFile::exists(newer) && !isSameFile(older, KeptName(older));
    for (qsizetype index = 0; index < olderParts.size(); ++index) {
        const QString& part = olderParts[index];
        const QString keptPart = KeptName(part);
        const bool isKept = QFile::exists(keptPart);
        if (isDone || (isKept && isSameFile(part, keptPart))) {
            QFile::remove(keptPart);
            continue;
        }
        // Cut off before the new backup was in place: the newer one goes back, and the older one with it.
        if (QFile::exists(part) && !QFile::exists(newerParts[index]))
            std::ignore = ReplaceFile(part, newerParts[index]);
        if (isKept)
            std::ignore = ReplaceFile(keptPart, part);
    }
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
