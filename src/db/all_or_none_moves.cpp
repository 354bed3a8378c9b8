#include "all_or_none_moves.h"

#include "base/files.h"
#include "db/database_file.h"
#include "platform/file_identity.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ranges>

namespace {

TError NotRemoved(const QString& file)
{
    return TError::OfProgram(file, TCause::NotRemoved, "cannot be removed");
}

/// A file as a plan names it: by its device, its node and the moment it was made.
QString TextOf(const TFileIdentity& file)
{
    return file.IsThere() ? QString("%1:%2:%3").arg(file.Device).arg(file.Node).arg(file.MadeNs) : QString();
}

/// None for an empty text; nothing where the text is not one of `TextOf`'s. The moves take regular files only.
std::optional<TFileIdentity> IdentityIn(const QString& text)
{
    if (text.isEmpty())
        return TFileIdentity{};
    const QStringList parts = text.split(u':');
    bool isDevice = false;
    bool isNode = false;
    bool isMade = false;
    const TFileIdentity file{TFileIdentity::TKind::Regular, parts.value(0).toULongLong(&isDevice),
                             parts.value(1).toULongLong(&isNode), parts.value(2).toLongLong(&isMade)};
    return parts.size() == 3 && isDevice && isNode && isMade ? std::optional(file) : std::nullopt;
}

/// What stands under the name; a link is not followed.
TFileIdentity IdOf(const QString& path)
{
    return TFileIdentity::Of(path);
}

/// The second name of a file that a move replaces while a later move may still fail: one that nothing has yet.
QString FreeSecondName(const QString& file)
{
    QString name = file + ".kept";
    for (int number = 1; IdOf(name).IsThere(); ++number)
        name = file + ".kept." + QString::number(number);
    return name;
}

bool IsSecondNameOf(const QString& name, const QString& file)
{
    static const QRegularExpression numbered(R"(^\.kept(\.[0-9]+)?$)");
    const QString own = QFileInfo(file).fileName();
    return name.startsWith(own) && numbered.match(name.sliced(own.size())).hasMatch();
}

/// Whether both hold the same bytes, as a second name does that is a copy, where the file system has no links. Only for
/// files that no connection of the program has open.
bool HoldTheSame(const QString& file, const QString& other)
{
    QFile first(file);
    QFile second(other);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 ChunkSize = 1 << 20;
    for (QByteArray chunk = first.read(ChunkSize); !chunk.isEmpty(); chunk = first.read(ChunkSize)) {
        if (second.read(chunk.size()) != chunk)
            return false;
    }
    return first.atEnd() && second.atEnd();
}

/// A move as it is taken, told by the files that its names stand for.
struct TPlannedMove
{
    TMove Move;
    /// The file that it moves; none where there is no file to move, and it removes its target.
    TFileIdentity File;
    /// What stood at the target before it, which it replaces or removes; none where nothing did.
    TFileIdentity Replaced;
    /// Where that stays until all moves are done, so that an undo can bring it back; empty where it needs none.
    QString SecondName;
    /// What stands there: the replaced file, or a copy of it.
    TFileIdentity Kept;

    bool MovesFile() const { return File.IsThere(); }
    /// Only where its target is the very file that it moved, or no longer the one that it removed.
    bool IsTaken() const { return MovesFile() ? IdOf(Move.To) == File : IdOf(Move.To) != Replaced; }
    bool HasKept() const { return !SecondName.isEmpty() && IdOf(SecondName) == Kept; }
};

/// What the moves do, given the files that stand under their names now. What a move replaces keeps a second name,
/// except for the last: once that is taken, no other is left to fail. Anything but a regular file under one of their
/// names fails them all before the first: a rename would take a folder or a link for a file.
TResult<QList<TPlannedMove>> Planned(const QList<TMove>& moves)
{
    QHash<QString, TFileIdentity> present;
    for (const TMove& move : moves) {
        for (const QString& name : {move.From, move.To}) {
            if (present.contains(name))
                continue;
            const TFileIdentity file = IdOf(name);
            if (file.IsThere() && !file.IsRegular())
                return TError::OfProgram(name, TCause::NoFileToMove, "is no file, so nothing is moved to or from it");
            present.insert(name, file);
        }
    }
    QList<TPlannedMove> steps;
    for (qsizetype index = 0; index < moves.size(); ++index) {
        const TMove& move = moves[index];
        const TFileIdentity file = present.value(move.From);
        const TFileIdentity replaced = present.value(move.To);
        if (!file.IsThere() && !replaced.IsThere())
            continue;
        const bool keeps = replaced.IsThere() && index + 1 < moves.size();
        steps.push_back({move, file, replaced, keeps ? FreeSecondName(move.To) : QString(), {}});
        present[move.From] = {};
        present[move.To] = file;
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
                                {"file", TextOf(step.File)},
                                {"replaced", TextOf(step.Replaced)},
                                {"second", QFileInfo(step.SecondName).fileName()},
                                {"kept", TextOf(step.Kept)}});
    }
    return QJsonDocument(plan).toJson();
}

/// The plan in the file, where it is one of this program's that names none but the allowed files.
std::optional<QList<TPlannedMove>> ReadPlan(const QString& planFile, const QStringList& allowed)
{
    // It writes its plans as files of their own; what a link leads to is another's.
    if (!IdOf(planFile).IsRegular())
        return std::nullopt;
    const TResult<QByteArray> text = ReadFile(planFile);
    QJsonParseError error{};
    const QJsonDocument plan = text ? QJsonDocument::fromJson(*text, &error) : QJsonDocument();
    if (!text || error.error != QJsonParseError::NoError || !plan.isArray() || plan.array().isEmpty())
        return std::nullopt;
    const QDir folder = QFileInfo(planFile).dir();
    QList<TPlannedMove> steps;
    const QJsonArray planned = plan.array();
    for (const auto& value : planned) {
        const QJsonObject step = value.toObject();
        const QString from = folder.filePath(step["from"].toString());
        const QString to = folder.filePath(step["to"].toString());
        const QString second = step["second"].toString();
        const std::optional<TFileIdentity> file = IdentityIn(step["file"].toString());
        const std::optional<TFileIdentity> replaced = IdentityIn(step["replaced"].toString());
        const std::optional<TFileIdentity> kept = IdentityIn(step["kept"].toString());
        if (!allowed.contains(from) || !allowed.contains(to) || !file || !replaced || !kept ||
            (!file->IsThere() && !replaced->IsThere()) || !(second.isEmpty() || IsSecondNameOf(second, to)))
            return std::nullopt;
        steps.push_back({{from, to}, *file, *replaced, second.isEmpty() ? QString() : folder.filePath(second), *kept});
    }
    return steps;
}

/// Removes the second names that the moves' targets keep until they are all done. Answers whether all are gone.
bool RemoveSecondNames(const QList<TPlannedMove>& steps)
{
    bool isDone = true;
    for (const TPlannedMove& step : steps) {
        if (step.HasKept())
            isDone = QFile::remove(step.SecondName) && isDone;
    }
    return isDone;
}

/// Undoes the move where it was taken, and brings back what it replaced. Answers whether all of that is done.
bool Undo(const TPlannedMove& step)
{
    if (step.MovesFile() && step.IsTaken()) {
        // Whatever stands under its first name now is not to be replaced.
        if (IdOf(step.Move.From).IsThere() || !ReplaceFile(step.Move.To, step.Move.From))
            return false;
    }
    // Where something else removed it, there is nothing to bring back.
    if (!step.HasKept())
        return true;
    const TFileIdentity target = IdOf(step.Move.To);
    if (target == step.Replaced)
        return QFile::remove(step.SecondName);
    return !target.IsThere() && ReplaceFile(step.SecondName, step.Move.To);
}

/// Undoes those of the moves that were taken, the last first. Stops at one that cannot be undone now, as the earlier
/// ones may need its names. Answers whether all of it worked.
bool UndoMoves(const QList<TPlannedMove>& steps)
{
    return std::ranges::all_of(steps | std::views::reverse, Undo);
}

} // namespace

TStatus AddSecondName(const QString& file, const QString& name)
{
    std::error_code error;
    std::filesystem::create_hard_link(QFile(file).filesystemFileName(), QFile(name).filesystemFileName(), error);
    if (!error)
        return {};
    if (QFile::copy(file, name)) {
        // A copy keeps the date of its file, which the rescue shows, as a second name would.
        QFile copy(name);
        if (copy.open(QIODevice::ReadWrite) &&
            copy.setFileTime(QFileInfo(file).lastModified(), QFileDevice::FileModificationTime))
            return {};
        QFile::remove(name);
    }
    return TError::OfSystem(name, error.value());
}

QList<TMove> MovesOfDatabase(const QString& from, const QString& to)
{
    QList<TMove> moves;
    const QStringList fromFiles = FilesOfDatabase(from);
    const QStringList toFiles = FilesOfDatabase(to);
    for (qsizetype index = 0; index < fromFiles.size(); ++index)
        moves.push_back({fromFiles[index], toFiles[index]});
    return moves;
}

TStatus MoveAllOrNone(const QList<TMove>& moves, const QString& planFile)
{
    TResult<QList<TPlannedMove>> planned = Planned(moves);
    if (!planned)
        return planned.Error();
    QList<TPlannedMove>& steps = *planned;
    if (steps.isEmpty())
        return {};
    const auto undo = [&](TStatus status) {
        if (UndoMoves(steps) && !planFile.isEmpty())
            QFile::remove(planFile);
        return status;
    };
    // Before the plan, so that it names what stands under each second name.
    for (TPlannedMove& step : steps) {
        if (step.SecondName.isEmpty())
            continue;
        if (TStatus kept = AddSecondName(step.Move.To, step.SecondName); !kept) {
            step.SecondName.clear();
            return undo(kept);
        }
        step.Kept = IdOf(step.SecondName);
    }
    if (!planFile.isEmpty()) {
        // The plan is a file of its own: a save would follow a link under its name and write where that leads, which is
        // another's, so the link goes first.
        if (QFileInfo(planFile).isSymLink() && !QFile::remove(planFile))
            return undo(TError::OfProgram(planFile, TCause::LinkNotRemoved, "a link that cannot be removed"));
        if (TStatus written = WriteFile(planFile, PlanText(steps)); !written)
            return undo(written);
    }
    for (const TPlannedMove& step : steps) {
        if (step.MovesFile()) {
            if (TStatus moved = ReplaceFile(step.Move.From, step.Move.To); !moved)
                return undo(moved);
        } else if (!QFile::remove(step.Move.To)) {
            return undo(NotRemoved(step.Move.To));
        }
    }
    // The moves are whole. A plan that is left names them all as taken, and the next mend only tidies up after it.
    if (RemoveSecondNames(steps) && !planFile.isEmpty())
        QFile::remove(planFile);
    return {};
}

bool IsPlanToFollow(const QString& planFile, const QStringList& allowed)
{
    return ReadPlan(planFile, allowed).has_value();
}

TStatus MendCutOffMoves(const QString& planFile, const QStringList& allowed)
{
    // Cut off before it wrote its plan, it took none of its moves.
    if (!IdOf(planFile).IsThere())
        return {};
    const std::optional<QList<TPlannedMove>> steps = ReadPlan(planFile, allowed);
    if (!steps)
        return TError::OfProgram(planFile, TCause::PlanNotFollowed,
                                 "not followed, as it is none of this program's or names other files");
    // Cut off once every move was taken, while it tidied up: it is done, and the files are the newer ones.
    if (std::ranges::all_of(*steps, &TPlannedMove::IsTaken)) {
        if (!RemoveSecondNames(*steps))
            return TError::OfProgram(planFile, TCause::SecondNamesNotRemoved,
                                     "the second names it names cannot all be removed");
    } else if (!UndoMoves(*steps)) {
        return TError::OfProgram(planFile, TCause::MovesNotUndone, "the moves it names cannot all be undone now");
    }
    if (!QFile::remove(planFile))
        return NotRemoved(planFile);
    return {};
}

QStringList KeptFilesLeft(const QString& file)
{
    const QFileInfo info(file);
    QStringList left;
    for (const QString& name : info.dir().entryList({info.fileName() + ".kept*"}, QDir::Files)) {
        const QString second = info.dir().filePath(name);
        if (!IsSecondNameOf(name, file) || !IdOf(second).IsRegular())
            continue;
        // The file itself, or where the file system has no links, a copy of it.
        if (IdOf(file).IsRegular() && (IsSameFile(second, file) || HoldTheSame(file, second)))
            QFile::remove(second);
        else
            left << second;
    }
    return left;
}
