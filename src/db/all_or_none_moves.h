#pragma once

#include "base/result.h"

#include <QList>
#include <QString>
#include <QStringList>

/// Renames of several files that are taken all together or not at all, and the plan by which a later process undoes
/// what one that was cut off took of them. Plain functions of the files; one set of moves at a time in a folder.

/// One file's new name.
struct TMove
{
    QString From;
    QString To;
};

/// The moves of a database's files, each to the same part of `to`.
QList<TMove> MovesOfDatabase(const QString& from, const QString& to);

/// Gives the file a second name, or where the file system has no such thing, a copy under it with the file's dates.
TStatus AddSecondName(const QString& file, const QString& name);

/// Takes the moves, all or none, of regular files only: anything else under one of their names fails them before the
/// first. A move of a file that does not exist removes its target instead, so that a journal or
/// a log of a file that is replaced is not played back into the one that takes its place. A failure at any of them
/// undoes the others. Where `planFile` is given, the plan of the moves is kept there until they are all done, so that
/// `MendCutOffMoves` can undo what a process that was cut off took of them; they are then all in its folder. A link
/// under that name is replaced by the plan, never written through.
TStatus MoveAllOrNone(const QList<TMove>& moves, const QString& planFile = {});

/// Whether a plan left in the file is one that `MendCutOffMoves` follows: one that this program wrote, naming none but
/// the `allowed` files. Any other was written by something else.
bool IsPlanToFollow(const QString& planFile, const QStringList& allowed);

/// Undoes what a process that was cut off took of the moves planned in the file, or where it had taken them all, only
/// tidies up after them; then the plan is gone. A move counts as taken only where its target is the very file that it
/// moved. Where a move cannot be undone now, the plan stays, and what was undone no longer looks taken. A plan that is
/// not to be followed is left as it is. Without a plan nothing was taken; what it left under second names is for
/// `KeptFilesLeft`.
TStatus MendCutOffMoves(const QString& planFile, const QStringList& allowed);

/// The second names of the file that moves left where no plan tells of them (cut off before they wrote it, or with it
/// removed since): of those that are regular files, the ones that are the file under its own name, or a copy of it,
/// are removed, and the others answered, which hold what a move replaced. Nothing else is touched.
QStringList KeptFilesLeft(const QString& file);
