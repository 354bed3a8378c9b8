#include "db_backup.h"

#include "base/files.h"
#include "base/lite_db.h"
#include "db/all_or_none_moves.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

bool DatabaseExists(const QString& file)
{
    return std::ranges::any_of(FilesOfDatabase(file), [](const QString& part) { return QFile::exists(part); });
}

void RemoveDatabase(const QString& file)
{
    for (const QString& part : FilesOfDatabase(file)) {
        if (QFile::exists(part))
            QFile::remove(part);
    }
}

/// A consistent copy through the engine, which waits for writers and refuses a source that is no database.
TStatus CopyDatabase(const QString& sourceFile, const QString& targetFile)
{
    // Opened, a pipe would hold the copy until something writes to it.
    if (const QFileInfo source(sourceFile); source.exists() && !source.isFile())
        return TError::OfProgram(sourceFile, TCause::NoFileToCopy, "is no file, so nothing is copied from it");
    TLiteDB source(sourceFile, TLiteDB::TOpenMode::ReadOnly);
    if (!source.IsOpen())
        return source.LastFailure().About(sourceFile);

    RemoveDatabase(targetFile);
    TLiteDB target(targetFile, TLiteDB::TOpenMode::CreateUTF16);
    // The copy has to be on the disk before it replaces anything.
    if (target.Exec("PRAGMA synchronous = FULL") < 0)
        return target.LastFailure().About(targetFile);

    sqlite3_backup* backup = sqlite3_backup_init(target.Handle(), "main", source.Handle(), "main");
    // All in one step: between steps every new offer would make the copy start over.
    const int code = backup ? source.WhileHolding([backup](sqlite3*) { return sqlite3_backup_step(backup, -1); })
                            : sqlite3_errcode(target.Handle());
    sqlite3_backup_finish(backup);
    if (code == SQLITE_DONE)
        return {};
    // The engine calls a disk that finds no room as it syncs an error of input and output: the system tells which.
    const int reason = sqlite3_system_errno(target.Handle());
    return reason != 0 ? TError::OfSystem(targetFile + ": " + sqlite3_errstr(code), reason)
                       : TError::OfEngine(code, sqlite3_errstr(code)).About(targetFile);
}

/// What a thorough look finds the copy to be, where it holds the program's data; if not, what the file it was made of
/// is.
TResult<TDBFileKind> RequireData(const QString& copy, const QString& madeOf)
{
    const TDBFileKind kind = TDBFileKind::Of(copy, TDBLook::Thorough);
    if (!kind.HoldsData())
        return kind.Shortcoming(madeOf);
    return kind;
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
    if (TStatus mended = MendCutOffRotation(); !mended)
        return mended;
    const std::optional<QString> pushedOut = PushedOut();
    // Why the one that the rotation would push out may hold searches or parked vehicles: so may one that cannot be told
    // now, held by another program beyond a wait or with a journal still to be played back, and one that is damaged.
    // Where the database holds none, that is said with it.
    const auto whyKept = [this, &pushedOut](bool overNone) -> std::optional<TError> {
        if (!pushedOut)
            return std::nullopt;
        const TDBFileKind kind = TDBFileKind::Of(*pushedOut, TDBLook::Thorough, WorkerPatience);
        const QString overNoneWords = overNone ? ", and " + fDatabaseFile + " holds none" : QString();
        if (kind.HoldsWork) {
            const QString words = "kept, since it holds searches or parked vehicles";
            return overNone ? TError::OfProgram(*pushedOut, TCause::KeptForWorkOverNone, words + overNoneWords,
                                                {fDatabaseFile})
                            : TError::OfProgram(*pushedOut, TCause::KeptForWork, words);
        }
        if (kind.State == TDBFileState::Held || kind.State == TDBFileState::Unknown ||
            kind.State == TDBFileState::Damaged)
            return TError{*pushedOut + ": kept, since it may hold searches or parked vehicles and is " +
                          kind.Shortcoming() + overNoneWords};
        return std::nullopt;
    };
    if (sparesWork) {
        if (std::optional<TError> why = whyKept(false))
            return *why;
    }

    const QString copy = NewBackupCopy();
    const auto tidyUp = qScopeGuard([&copy] { RemoveDatabase(copy); });
    if (TStatus copied = CopyDatabase(fDatabaseFile, copy); !copied)
        return copied;
    // A file emptied or damaged by something else would push out the backups that can still mend it.
    const TResult<TDBFileKind> kind = RequireData(copy, fDatabaseFile);
    if (!kind)
        return kind.Error();
    // So would another installation's file, or a copy of a new one, put in the database's place.
    if (!kind->HoldsWork) {
        if (std::optional<TError> why = whyKept(true))
            return *why;
    }
    return Rotate(copy);
}

QString TDBBackup::GetLastVURBackupFile() const
{
    return QFile::exists(OlderBackupFile()) ? OlderBackupFile() : BackupsNewestFirst().value(0, OlderBackupFile());
}

QString TDBBackup::GetNewestVURBackupFile() const
{
    return BackupsNewestFirst().value(0, OlderBackupFile());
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
    return !BackupsNewestFirst().isEmpty();
}

bool TDBBackup::IsDatabaseLost() const
{
    return HasAnyBackup() && TDBFileKind::Of(fDatabaseFile, TDBLook::Quick).IsLost();
}

TDBStartStep TDBBackup::AtTheStart() const
{
    // What the start finds has to be what the backup and the restore left before them.
    std::ignore = MendCutOffRotation();
    std::ignore = MendCutOffMoves(RestorePlan(), RestoreFiles());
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
    const QString stem = backups.filePath("unusable-" + now.toString("yyyy-MM-dd-HHmmss"));
    QString folder = stem;
    for (int number = 1; QFileInfo::exists(folder); ++number)
        folder = stem + u'-' + QString::number(number);
    std::error_code made;
    if (!std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), made))
        return TError::OfSystem(folder, made ? made.value() : EEXIST);

    QList<TMove> moves;
    for (const QString& file : {OlderBackupFile(), NewerBackupFile(), fDatabaseFile})
        moves += MovesOfDatabase(file, QDir(folder).filePath(QFileInfo(file).fileName()));
    if (TStatus moved = MoveAllOrNone(moves); !moved) {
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

QString TDBBackup::OlderBackupFile() const
{
    return QDir(fBackupFolder).filePath("backup.vdb");
}

QString TDBBackup::NewerBackupFile() const
{
    return QDir(fBackupFolder).filePath("backup2.vdb");
}

QString TDBBackup::RotationPlan() const
{
    return QDir(fBackupFolder).filePath("rotation.plan");
}

QString TDBBackup::NewBackupCopy() const
{
    return QDir(fBackupFolder).filePath("backup.tmp");
}

QStringList TDBBackup::BackupsNewestFirst() const
{
    QStringList files;
    for (const QString& file : {NewerBackupFile(), OlderBackupFile()}) {
        if (QFile::exists(file))
            files << file;
    }
    return files;
}

QStringList TDBBackup::BackupFiles() const
{
    return FilesOfDatabase(OlderBackupFile()) + FilesOfDatabase(NewerBackupFile()) + FilesOfDatabase(NewBackupCopy());
}

std::optional<QString> TDBBackup::PushedOut() const
{
    const QStringList backups = BackupsNewestFirst();
    return backups.size() == 2 ? std::optional(backups.back()) : std::nullopt;
}

TStatus TDBBackup::Rotate(const QString& newBackup) const
{
    const QString older = OlderBackupFile();
    const QString newer = NewerBackupFile();
    const QStringList backups = BackupsNewestFirst();
    // Each backup goes with its journal and log, and pushes out those of the one it replaces.
    if (backups.isEmpty())
        return MoveAllOrNone(MovesOfDatabase(newBackup, older), RotationPlan());
    // The newest backup stays, under the older one's name, and the new one takes the other name.
    if (backups.front() == older)
        return MoveAllOrNone(MovesOfDatabase(newBackup, newer), RotationPlan());
    return MoveAllOrNone(MovesOfDatabase(newer, older) + MovesOfDatabase(newBackup, newer), RotationPlan());
}

TStatus TDBBackup::MendCutOffRotation() const
{
    if (TStatus mended = MendCutOffMoves(RotationPlan(), BackupFiles()); !mended)
        return mended;
    // What stays under a second name where no plan tells of it: the older backup that the rotation replaced. It goes
    // back under the older name, with its journal and logs; where that holds the other backup and the newer name is
    // free, the other one moves up first. Where both names hold one, it is left for the dealer.
    QStringList left;
    for (const QString& file : BackupFiles()) {
        for (const QString& kept : KeptFilesLeft(file)) {
            // An index is rebuilt by the engine from the file and its log, so one left by itself is of use to none.
            if (file.endsWith("-shm") && !left.contains(file.chopped(4) + ".kept"))
                QFile::remove(kept);
            else
                left << kept;
        }
    }
    const QString older = OlderBackupFile();
    const QString newer = NewerBackupFile();
    for (const QString& file : {older, newer}) {
        if (!left.contains(file + ".kept") || (DatabaseExists(older) && DatabaseExists(newer)))
            continue;
        QList<TMove> moves = DatabaseExists(older) ? MovesOfDatabase(older, newer) : QList<TMove>();
        for (const TMove& move : MovesOfDatabase(file, older))
            moves.push_back({move.From + ".kept", move.To});
        if (TStatus moved = MoveAllOrNone(moves); !moved)
            return moved;
    }
    return {};
}

TResult<TPlanSetAside> TDBBackup::SetAsidePlanNotToFollow() const
{
    const QString plan = RotationPlan();
    // A link that leads nowhere is a plan too, to the rotation, which does not follow links.
    if (!QFileInfo::exists(plan) && !QFileInfo(plan).isSymLink())
        return TPlanSetAside{};
    // One of its own stays only while its undo may still be finished: after the start's try and this one, something
    // stands in its way for good, and kept, the plan would stop every later backup.
    const bool isOwnPlan = IsPlanToFollow(plan, BackupFiles());
    if (isOwnPlan && (MendCutOffRotation() || !QFileInfo::exists(plan)))
        return TPlanSetAside{};
    const QString stem = QDir(fBackupFolder).filePath("rotation-not-followed");
    QString aside = stem + ".plan";
    for (int number = 1; QFileInfo::exists(aside); ++number)
        aside = stem + u'-' + QString::number(number) + ".plan";
    if (TStatus moved = ReplaceFile(plan, aside); !moved)
        return moved.Error();
    return TPlanSetAside{aside, isOwnPlan};
}

QString TDBBackup::OldDatabaseFile() const
{
    const QFileInfo database(fDatabaseFile);
    return database.dir().filePath(database.completeBaseName() + ".old");
}

QString TDBBackup::RestorePlan() const
{
    return fDatabaseFile + ".restore.plan";
}

QStringList TDBBackup::RestoreFiles() const
{
    return FilesOfDatabase(fDatabaseFile) + FilesOfDatabase(OldDatabaseFile()) + FilesOfDatabase(RestoredCopy());
}

TStatus TDBBackup::SwapIn(const QString& newDatabase) const
{
    // One that is not to be followed is written over.
    if (IsPlanToFollow(RestorePlan(), RestoreFiles())) {
        if (TStatus mended = MendCutOffMoves(RestorePlan(), RestoreFiles()); !mended)
            return mended;
    }
    const QString old = OldDatabaseFile();
    int number = 1;
    const auto numbered = [&] { return old + u'.' + QString::number(number); };
    while (DatabaseExists(numbered()))
        ++number;
    if (TStatus moved = MoveAllOrNone(MovesOfDatabase(old, numbered())); !moved)
        return moved;

    // The database keeps its name until the copy takes it in one step, so that no moment is without one.
    const bool keepsOld = QFile::exists(fDatabaseFile);
    TStatus swapped = keepsOld ? AddSecondName(fDatabaseFile, old) : TStatus();
    // A journal or a write-ahead log goes with its file: left behind, the engine would play it back into the restored
    // one. Moved with it and then cut off, the old file would be read without it, so the next start undoes that.
    if (swapped)
        swapped = MoveAllOrNone(
            MovesOfDatabase(fDatabaseFile, old).sliced(1) + QList<TMove>{{newDatabase, fDatabaseFile}}, RestorePlan());
    if (!swapped) {
        if (keepsOld)
            QFile::remove(old);
        std::ignore = MoveAllOrNone(MovesOfDatabase(numbered(), old));
    }
    return swapped;
}
