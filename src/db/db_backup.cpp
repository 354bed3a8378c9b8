#include "db_backup.h"

#include "base/files.h"
#include "base/lite_db.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <ranges>

namespace {

/// The files with their journals and logs.
QStringList WithParts(const QStringList& files)
{
    QStringList parts;
    for (const QString& file : files)
        parts << file << CompanionsOf(file);
    return parts;
}

bool DatabaseExists(const QString& file)
{
    return std::ranges::any_of(WithParts({file}), [](const QString& part) { return QFile::exists(part); });
}

void RemoveDatabase(const QString& file)
{
    for (const QString& part : WithParts({file})) {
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

/// A move as it is taken: it moves a file that exists, or where none does, removes the target, so that a journal or a
/// log of the file that is replaced is not played back into the one that takes its place.
struct TPlannedMove
{
    TMove Move;
    bool IsMoved = false;
    /// Whether the target keeps a second name until all moves are done, so that an undo can bring it back.
    bool KeepsTarget = false;

    /// Whether it has been taken, looked at after every later one has been undone. A removal whose target kept no
    /// second name was not: the target was gone before it, and there is nothing to bring back.
    bool IsDone() const
    {
        if (IsMoved)
            return !QFile::exists(Move.From) && QFile::exists(Move.To);
        return !QFile::exists(Move.To) && (!KeepsTarget || QFile::exists(KeptName(Move.To)));
    }
};

/// What the moves do, given the files that exist now. The last one needs no second name of its target, unless a plan
/// is kept whose removal may still fail after it.
QList<TPlannedMove> Planned(const QList<TMove>& moves, bool isKept)
{
    QSet<QString> present;
    for (const TMove& move : moves) {
        for (const QString& file : {move.From, move.To}) {
            if (QFile::exists(file))
                present.insert(file);
        }
    }
    QList<TPlannedMove> steps;
    for (qsizetype index = 0; index < moves.size(); ++index) {
        const TMove& move = moves[index];
        const bool isMoved = present.contains(move.From);
        if (!isMoved && !present.contains(move.To))
            continue;
        steps.push_back({move, isMoved, present.contains(move.To) && (isKept || index + 1 < moves.size())});
        present.remove(move.From);
        if (isMoved)
            present.insert(move.To);
        else
            present.remove(move.To);
    }
    return steps;
}

/// The plan names the files within its own folder, which the dealer may have moved since.
QByteArray PlanText(const QList<TPlannedMove>& steps)
{
    QJsonArray plan;
    for (const TPlannedMove& step : steps) {
        plan.append(QJsonObject{{"from", QFileInfo(step.Move.From).fileName()},
                                {"to", QFileInfo(step.Move.To).fileName()},
                                {"moved", step.IsMoved},
                                {"kept", step.KeepsTarget}});
    }
    return QJsonDocument(plan).toJson();
}

QList<TPlannedMove> PlanOf(const QByteArray& text, const QDir& folder)
{
    QList<TPlannedMove> steps;
    for (const QJsonValue& value : QJsonDocument::fromJson(text).array()) {
        const QJsonObject step = value.toObject();
        steps.push_back({{folder.filePath(step["from"].toString()), folder.filePath(step["to"].toString())},
                         step["moved"].toBool(),
                         step["kept"].toBool()});
    }
    return steps;
}

/// Whether every file that the moves name is as they leave it: one that the dealer removed or brought back since a cut
/// off does not make moves that were not taken look done.
bool IsEveryMoveTaken(const QList<TPlannedMove>& steps)
{
    QHash<QString, bool> isLeft;
    for (const TPlannedMove& step : steps) {
        if (step.IsMoved)
            isLeft[step.Move.From] = false;
        isLeft[step.Move.To] = step.IsMoved;
    }
    return std::ranges::all_of(isLeft.asKeyValueRange(),
                               [](const auto& entry) { return QFile::exists(entry.first) == entry.second; });
}

/// Removes the second names that the moves' targets keep until they are all done.
void RemoveKeptNames(const QList<TPlannedMove>& steps)
{
    for (const TPlannedMove& step : steps) {
        if (step.KeepsTarget)
            QFile::remove(KeptName(step.Move.To));
    }
}

/// Undoes those of the moves that were taken, the last first. Answers whether all of it worked.
bool UndoMoves(const QList<TPlannedMove>& steps)
{
    bool isUndone = true;
    for (const TPlannedMove& step : steps | std::views::reverse) {
        const QString kept = KeptName(step.Move.To);
        if (!step.IsDone()) {
            if (step.KeepsTarget && QFile::exists(kept))
                QFile::remove(kept);
            continue;
        }
        if (step.IsMoved)
            isUndone = ReplaceFile(step.Move.To, step.Move.From) && isUndone;
        if (step.KeepsTarget)
            isUndone = ReplaceFile(kept, step.Move.To) && isUndone;
    }
    return isUndone;
}

/// Takes the moves, all or none. Where `planFile` is given, the plan of the moves is kept there until they are all
/// done, so that `UndoCutOffMoves` can undo what a process that was cut off took of them; they are then all in its
/// folder.
TStatus MoveFiles(const QList<TMove>& moves, const QString& planFile = {})
{
    const QList<TPlannedMove> steps = Planned(moves, !planFile.isEmpty());
    if (steps.isEmpty())
        return {};
    // A second name left by an earlier move would be taken for one of these.
    RemoveKeptNames(steps);
    if (!planFile.isEmpty()) {
        if (TStatus written = WriteFile(planFile, PlanText(steps)); !written)
            return written;
    }
    const auto undo = [&](TStatus status) {
        if (UndoMoves(steps) && !planFile.isEmpty())
            QFile::remove(planFile);
        return status;
    };
    for (const TPlannedMove& step : steps) {
        if (step.KeepsTarget) {
            if (TStatus kept = KeepAs(step.Move.To, KeptName(step.Move.To)); !kept)
                return undo(kept);
        }
        if (step.IsMoved) {
            if (TStatus moved = ReplaceFile(step.Move.From, step.Move.To); !moved)
                return undo(moved);
        } else if (!QFile::remove(step.Move.To)) {
            return undo(TError{step.Move.To + ": cannot be removed"});
        }
    }
    if (!planFile.isEmpty() && !QFile::remove(planFile))
        return undo(TError{planFile + ": cannot be removed"});
    RemoveKeptNames(steps);
    return {};
}

/// Undoes what a process that was cut off took of the moves planned in the file, or where it had taken them all, only
/// tidies up after them. A plan that names any other file than those `allowed` is not followed: something else wrote
/// it.
TStatus UndoCutOffMoves(const QString& planFile, const QStringList& allowed)
{
    const TResult<QByteArray> plan = ReadFile(planFile);
    if (!plan)
        return plan.Error();
    const QList<TPlannedMove> steps = PlanOf(*plan, QFileInfo(planFile).dir());
    if (!std::ranges::all_of(steps, [&allowed](const TPlannedMove& step) {
            return allowed.contains(step.Move.From) && allowed.contains(step.Move.To);
        }))
        return TError{planFile + ": names files that are not backups"};
    // Cut off once every move was taken, while it tidied up: it is done, and the files are the newer ones.
    if (!steps.isEmpty() && IsEveryMoveTaken(steps)) {
        RemoveKeptNames(steps);
    } else if (!UndoMoves(steps)) {
        return TError{planFile + ": the moves it names cannot all be undone"};
    }
    if (!QFile::remove(planFile))
        return TError{planFile + ": cannot be removed"};
    return {};
}

/// The database's files, each moved to the same part of `to`.
QList<TMove> WithCompanions(const QString& from, const QString& to)
{
    QList<TMove> moves;
    const QStringList fromParts = WithParts({from});
    const QStringList toParts = WithParts({to});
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
    if (TStatus mended = MendCutOffRotation(); !mended)
        return mended;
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
    // What the start finds has to be what the backup left before it.
    std::ignore = MendCutOffRotation();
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
        return MoveFiles(WithCompanions(newBackup, older), RotationPlan());
    // The newest backup stays, under the older one's name, and the new one takes the other name.
    if (backups.front() == older)
        return MoveFiles(WithCompanions(newBackup, newer), RotationPlan());
    return MoveFiles(WithCompanions(newer, older) + WithCompanions(newBackup, newer), RotationPlan());
}

TStatus TDBBackup::MendCutOffRotation() const
{
    if (QFile::exists(RotationPlan())) {
        const QString copy = NewBackupCopy();
        return UndoCutOffMoves(RotationPlan(), WithParts({GetLastVURBackupFile(), NewerBackupFile(), copy}));
    }
    // What a rotation that was done but cut off while it tidied up left of the backup it pushed out.
    for (const QString& part : WithParts({GetLastVURBackupFile(), NewerBackupFile()})) {
        if (QFileInfo(KeptName(part)).isFile())
            QFile::remove(KeptName(part));
    }
    return {};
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
