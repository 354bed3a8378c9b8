#include "all_or_none_moves.h"

#include "base/files.h"
#include "db/database_file.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ranges>

namespace {

/// Which file a name stands for: the same under each of its names, and kept through a rename. A file removed leaves its
/// node to the next one made, often at once, so the moment it was made tells the two apart, where the file system
/// keeps it.
struct TFileId
{
    bool IsThere = false;
    quint64 Device = 0;
    quint64 Node = 0;
    qint64 MadeNs = 0;

    bool operator==(const TFileId&) const = default;

    QString Text() const { return IsThere ? QString("%1:%2:%3").arg(Device).arg(Node).arg(MadeNs) : QString(); }
    /// None for an empty text; nothing where the text is not one of `Text`'s.
    static std::optional<TFileId> Of(const QString& text)
    {
        if (text.isEmpty())
            return TFileId{};
        const QStringList parts = text.split(u':');
        bool isDevice = false;
        bool isNode = false;
        bool isMade = false;
        const TFileId id{true, parts.value(0).toULongLong(&isDevice), parts.value(1).toULongLong(&isNode),
                         parts.value(2).toLongLong(&isMade)};
        return parts.size() == 3 && isDevice && isNode && isMade ? std::optional(id) : std::nullopt;
    }
};

/// What stands under the name, none where nothing does. A link is not followed: what it leads to is not this file.
TFileId IdOf(const QString& path)
{
    struct statx state
    {
    };
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &state) !=
        0)
        return {};
    const qint64 made = (state.stx_mask & STATX_BTIME) != 0
                            ? qint64(state.stx_btime.tv_sec) * 1'000'000'000 + state.stx_btime.tv_nsec
                            : 0;
    return {true, makedev(state.stx_dev_major, state.stx_dev_minor), quint64(state.stx_ino), made};
}

/// The second name of a file that a move replaces while a later move may still fail: one that nothing has yet.
QString FreeSecondName(const QString& file)
{
    QString name = file + ".kept";
    for (int number = 1; IdOf(name).IsThere; ++number)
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
    TFileId File;
    /// What stood at the target before it, which it replaces or removes; none where nothing did.
    TFileId Replaced;
    /// Where that stays until all moves are done, so that an undo can bring it back; empty where it needs none.
    QString SecondName;
    /// What stands there: the replaced file, or a copy of it.
    TFileId Kept;

    bool MovesFile() const { return File.IsThere; }
    /// Only where its target is the very file that it moved, or no longer the one that it removed.
    bool IsTaken() const { return MovesFile() ? IdOf(Move.To) == File : IdOf(Move.To) != Replaced; }
    bool HasKept() const { return !SecondName.isEmpty() && IdOf(SecondName) == Kept; }
};

/// What the moves do, given the files that stand under their names now. What a move replaces keeps a second name,
/// except for the last: once that is taken, no other is left to fail.
QList<TPlannedMove> Planned(const QList<TMove>& moves)
{
    QHash<QString, TFileId> present;
    for (const TMove& move : moves) {
        for (const QString& name : {move.From, move.To}) {
            if (!present.contains(name))
                present.insert(name, IdOf(name));
        }
    }
    QList<TPlannedMove> steps;
    for (qsizetype index = 0; index < moves.size(); ++index) {
        const TMove& move = moves[index];
        const TFileId file = present.value(move.From);
        const TFileId replaced = present.value(move.To);
        if (!file.IsThere && !replaced.IsThere)
            continue;
        const bool keeps = replaced.IsThere && index + 1 < moves.size();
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
                                {"file", step.File.Text()},
                                {"replaced", step.Replaced.Text()},
                                {"second", QFileInfo(step.SecondName).fileName()},
                                {"kept", step.Kept.Text()}});
    }
    return QJsonDocument(plan).toJson();
}

/// The plan in the file, where it is one of this program's that names none but the allowed files.
std::optional<QList<TPlannedMove>> ReadPlan(const QString& planFile, const QStringList& allowed)
{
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
        const std::optional<TFileId> file = TFileId::Of(step["file"].toString());
        const std::optional<TFileId> replaced = TFileId::Of(step["replaced"].toString());
        const std::optional<TFileId> kept = TFileId::Of(step["kept"].toString());
        if (!allowed.contains(from) || !allowed.contains(to) || !file || !replaced || !kept ||
            (!file->IsThere && !replaced->IsThere) || !(second.isEmpty() || IsSecondNameOf(second, to)))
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
        if (IdOf(step.Move.From).IsThere || !ReplaceFile(step.Move.To, step.Move.From))
            return false;
    }
    // Where something else removed it, there is nothing to bring back.
    if (!step.HasKept())
        return true;
    const TFileId target = IdOf(step.Move.To);
    if (target == step.Replaced)
        return QFile::remove(step.SecondName);
    return !target.IsThere && ReplaceFile(step.SecondName, step.Move.To);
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
    if (!error || QFile::copy(file, name))
        return {};
    return TError{name + ": " + QString::fromStdString(error.message())};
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
    QList<TPlannedMove> steps = Planned(moves);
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
        if (TStatus written = WriteFile(planFile, PlanText(steps)); !written)
            return undo(written);
    }
    for (const TPlannedMove& step : steps) {
        if (step.MovesFile()) {
            if (TStatus moved = ReplaceFile(step.Move.From, step.Move.To); !moved)
                return undo(moved);
        } else if (!QFile::remove(step.Move.To)) {
            return undo(TError{step.Move.To + ": cannot be removed"});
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
    if (!IdOf(planFile).IsThere) {
        // Left by a process cut off before it wrote its plan: a second name of a file that is still under its own, or a
        // copy of it.
        for (const QString& file : allowed) {
            const QFileInfo info(file);
            for (const QString& name : info.dir().entryList({info.fileName() + ".kept*"}, QDir::Files)) {
                const QString second = info.dir().filePath(name);
                const TFileId id = IdOf(second);
                if (IsSecondNameOf(name, file) && IdOf(file).IsThere &&
                    (id == IdOf(file) || (id.IsThere && !QFileInfo(second).isSymLink() && HoldTheSame(file, second))))
                    QFile::remove(second);
            }
        }
        return {};
    }
    const std::optional<QList<TPlannedMove>> steps = ReadPlan(planFile, allowed);
    if (!steps)
        return TError{planFile + ": not followed, as it is none of this program's or names other files"};
    // Cut off once every move was taken, while it tidied up: it is done, and the files are the newer ones.
    if (std::ranges::all_of(*steps, &TPlannedMove::IsTaken)) {
        if (!RemoveSecondNames(*steps))
            return TError{planFile + ": the second names it names cannot all be removed"};
    } else if (!UndoMoves(*steps)) {
        return TError{planFile + ": the moves it names cannot all be undone now"};
    }
    if (!QFile::remove(planFile))
        return TError{planFile + ": cannot be removed"};
    return {};
}
