#include "db_backup.h"

#include "base/files.h"
#include "base/lite_db.h"
#include "db/table.h"

#include <QDir>
#include <QScopeGuard>

#include <sqlite3.h>

#include <filesystem>

namespace {

/// A look that a lock makes fail, rather than wait.
constexpr std::chrono::milliseconds NoWait{0};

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

/// Whether the engine reads the file as one without any of the program's tables. A file that it cannot read, or that
/// another program holds, is not known to be empty.
bool HoldsNoTables(const QString& file)
{
    TLiteDB db(file, TLiteDB::TOpenMode::ReadOnly, NoWait);
    QStringList present;
    if (!db.IsOpen() || !db.GetResultsAsStrings("SELECT tbl_name FROM sqlite_master", present))
        return false;
    return std::ranges::none_of(VehicleCategories, [&present](TSearchEntryType type) {
        return present.contains(OfferTable(type).Name(), Qt::CaseInsensitive) ||
               present.contains(SearchTable(type).Name(), Qt::CaseInsensitive);
    });
}

/// Whether a backup holds searches or parked vehicles.
bool HoldsWork(const QString& file)
{
    TLiteDB db(file, TLiteDB::TOpenMode::ReadOnly);
    const auto finds = [&db](const QString& sql) {
        const TResultSet rows = db.GetResult(sql);
        return rows && !rows.Eof();
    };
    return db.IsOpen() && std::ranges::any_of(VehicleCategories, [&finds](TSearchEntryType type) {
               return finds("SELECT 1 FROM " + SearchTable(type).Name() + " LIMIT 1") ||
                      finds("SELECT 1 FROM " + OfferTable(type).Name() + " WHERE IsParked = 1 LIMIT 1");
           });
}

/// Whether the engine has finished a copy: it removes the journal only once all of it is on the disk.
bool IsCompleteCopy(const QString& file)
{
    if (!QFile::exists(file) || QFile::exists(JournalOf(file)) || HoldsNoTables(file))
        return false;
    TLiteDB db(file, TLiteDB::TOpenMode::ReadOnly, NoWait);
    return db.IsOpen() && db.GetResult("PRAGMA quick_check").FieldAsString(0) == u"ok";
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
    if (sparesWork && QFile::exists(NewerBackupFile()) && HoldsWork(GetLastVURBackupFile()))
        return TError{GetLastVURBackupFile() + ": kept, since it holds searches or parked vehicles"};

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

bool TDBBackup::HasAnyBackup() const
{
    return HasBackup() || QFile::exists(NewerBackupFile());
}

bool TDBBackup::IsDatabaseLost() const
{
    return HasAnyBackup() && IsDatabaseEmpty();
}

bool TDBBackup::IsRestoreUnfinished() const
{
    return QFile::exists(RestoredCopy()) && IsDatabaseEmpty() && IsCompleteCopy(RestoredCopy());
}

TStatus TDBBackup::RestoreVURBackUpFile(const QString& backupFile) const
{
    const QString copy = RestoredCopy();
    const auto tidyUp = qScopeGuard([&copy] { RemoveDatabase(copy); });
    const TStatus status = CopyDatabase(backupFile, copy);
    return status ? SwapIn(copy) : status;
}

QString TDBBackup::NewerBackupFile() const
{
    return QDir(fBackupFolder).filePath("backup2.vdb");
}

bool TDBBackup::IsDatabaseEmpty() const
{
    // A journal beside a file that has content may give the engine more of it back. Beside a missing or empty file the
    // engine drops the journal.
    const QFileInfo database(fDatabaseFile);
    if (!database.exists() || database.size() == 0)
        return true;
    return !QFile::exists(JournalOf(fDatabaseFile)) && HoldsNoTables(fDatabaseFile);
}

TStatus TDBBackup::Rotate(const QString& newBackup) const
{
    const QString older = GetLastVURBackupFile();
    const QString newer = NewerBackupFile();
    return HasBackup() ? MoveFiles({{newer, older}, {newBackup, newer}}) : ReplaceFile(newBackup, older);
}

TStatus TDBBackup::SwapIn(const QString& newDatabase) const
{
    if (!QFile::exists(newDatabase))
        return TError{newDatabase + ": " +
                      QString::fromStdString(std::make_error_code(std::errc::no_such_file_or_directory).message())};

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
