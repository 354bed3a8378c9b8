#pragma once

#include "base/result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>

class TLiteDB;

/// What a database file holds of the program's data.
enum class TDBFileState {
    Missing,
    /// Empty, or too short to be one of the engine's, without its header.
    NotTheEngines,
    /// The engine's, without any of the program's tables.
    WithoutTables,
    /// The engine's, with the program's tables, but not all of it can be read; or a file of a page or more without the
    /// engine's header, which may be one that lost its first page.
    Damaged,
    /// The engine's, with the program's tables, and whole as far as it was looked at.
    Sound,
    /// Not to be told now: a journal beside it is still to be played back.
    Unknown,
    /// Not to be told while another program holds it, which it did for longer than the look would wait.
    Held,
};

/// How closely a file is looked at.
enum class TDBLook {
    /// The header, the journal and the names of the tables: cheap enough for every start.
    Quick,
    /// Also the structure of every page, and whether it holds searches or parked vehicles: for a file that is to
    /// replace another.
    Thorough,
};

/// The one answer, for the start, the backup, the restore and the rescue alike, to what a database file is.
struct TDBFileKind
{
    TDBFileState State = TDBFileState::Missing;
    /// Whether it holds searches or parked vehicles; only a thorough look tells.
    bool HoldsWork = false;
    /// The program's tables that it lacks, where it has others of them.
    QStringList LackedTables;
    QDateTime Written;

    /// Whether nothing of the program's is there to be opened, so that what it held is lost or yet to be made.
    bool IsLost() const
    {
        return State == TDBFileState::Missing || State == TDBFileState::NotTheEngines ||
               State == TDBFileState::WithoutTables;
    }
    /// Whether it can take the database's place.
    bool HoldsData() const { return State == TDBFileState::Sound; }
    /// Why it cannot, in a few words for a log or the details of a failure.
    QString Shortcoming() const;
    /// The same said of `file`, with its cause.
    TError Shortcoming(const QString& file) const;

    /// A file that another program holds is waited for as long as `patience`.
    static TDBFileKind Of(const QString& file, TDBLook look,
                          std::chrono::milliseconds patience = std::chrono::milliseconds::zero());
    /// What the file that the connection holds is now, asked of the connection, on its thread: quickly, and without
    /// waiting for another's lock. The file that has the database's name may be another one by now.
    static TDBFileKind OfOpen(const TLiteDB& connection);
};

/// The journal that the engine keeps beside a database during a transaction.
inline QString JournalOf(const QString& databaseFile)
{
    return databaseFile + "-journal";
}

/// The database file, then what the engine may keep beside it: its journal, its write-ahead log and the log's index.
/// The engine plays them back into whatever file has the database's name, so they go wherever the file goes.
inline QStringList FilesOfDatabase(const QString& databaseFile)
{
    return {databaseFile, JournalOf(databaseFile), databaseFile + "-wal", databaseFile + "-shm"};
}
