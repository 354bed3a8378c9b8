#include "database_file.h"

#include "base/engine_header.h"
#include "base/lite_db.h"
#include "db/table.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

namespace {

/// The smallest page that the engine writes: a shorter file was never one of its databases.
constexpr qint64 SmallestPage = 512;

bool StartsWithEngineHeader(sqlite3_file* file)
{
    const std::optional<TEngineHeader> header = TEngineHeader::Of(file);
    return header && header->IsEngines;
}

/// The open database is never read outside the engine, not even its header: a connection of the program may hold it,
/// and closing any other descriptor of the file drops every lock that the process holds on it, so that another
/// program writes beside a transaction of ours. The engine's own files know the process's other descriptors of the
/// file, and keep a closed one open until their locks are released.
bool HasEngineHeader(const QString& path)
{
    sqlite3_vfs* engineFiles = sqlite3_vfs_find(nullptr);
    const sqlite3_filename name = sqlite3_create_filename(path.toUtf8().constData(), "", "", 0, nullptr);
    auto* file = static_cast<sqlite3_file*>(sqlite3_malloc(engineFiles->szOsFile));
    const auto release = qScopeGuard([&] {
        sqlite3_free(file);
        sqlite3_free_filename(name);
    });
    if (!name || !file)
        return false;
    std::memset(file, 0, static_cast<size_t>(engineFiles->szOsFile));
    const int opened = engineFiles->xOpen(engineFiles, name, file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, nullptr);
    const bool hasHeader = opened == SQLITE_OK && StartsWithEngineHeader(file);
    // Whatever the outcome, the engine leaves what it has to close.
    if (file->pMethods)
        file->pMethods->xClose(file);
    return hasHeader;
}

/// What a file of that size without the engine's header is.
TDBFileState WithoutHeader(qint64 size)
{
    return size < SmallestPage ? TDBFileState::NotTheEngines : TDBFileState::Damaged;
}

bool HoldsWork(TLiteDB& db)
{
    const auto finds = [&db](const QString& sql) {
        const TResultSet rows = db.GetResult(sql);
        return rows && !rows.Eof();
    };
    return std::ranges::any_of(VehicleCategories, [&finds](TSearchEntryType type) {
        return finds("SELECT 1 FROM " + SearchTable(type).Name() + " LIMIT 1") ||
               finds("SELECT 1 FROM " + OfferTable(type).Name() + " WHERE IsParked = 1 LIMIT 1");
    });
}

/// What the file is by the names of its tables, and which of the program's it lacks.
TDBFileState ByTables(const QStringList& tables, TDBFileKind& kind)
{
    QStringList lacked;
    for (const TSearchEntryType type : VehicleCategories) {
        for (const QString& name : {OfferTable(type).Name(), SearchTable(type).Name()}) {
            if (!tables.contains(name, Qt::CaseInsensitive))
                lacked << name;
        }
    }
    if (lacked.size() == 2 * static_cast<qsizetype>(VehicleCategories.size()))
        return TDBFileState::WithoutTables;
    kind.LackedTables = lacked;
    return TDBFileState::Sound;
}

TDBFileState StateOf(const QString& file, TDBLook look, std::chrono::milliseconds patience, TDBFileKind& kind)
{
    const QFileInfo info(file);
    if (!info.exists())
        return TDBFileState::Missing;
    // A pipe, a socket or a device is no database, and opened, a pipe would hold the look until something writes to it.
    if (!info.isFile() && !info.isDir())
        return TDBFileState::NotTheEngines;
    // Whatever a journal beside it holds: the engine would start a new database in place of a short file, and a longer
    // one may be a database whose first page is lost.
    if (!HasEngineHeader(file))
        return WithoutHeader(info.size());
    if (QFileInfo(JournalOf(file)).size() > 0)
        return TDBFileState::Unknown;

    TLiteDB db(file, TLiteDB::TOpenMode::ReadOnly, patience);
    const auto failure = [&db] { return db.IsBusy() ? TDBFileState::Held : TDBFileState::Damaged; };
    QStringList tables;
    if (!db.IsOpen() || !db.GetResultsAsStrings("SELECT tbl_name FROM sqlite_master", tables))
        return failure();
    if (const TDBFileState byTables = ByTables(tables, kind); byTables != TDBFileState::Sound || look == TDBLook::Quick)
        return byTables;

    const TResultSet check = db.GetResult("PRAGMA quick_check");
    if (!check)
        return failure();
    if (check.FieldAsString(0) != u"ok")
        return TDBFileState::Damaged;
    kind.HoldsWork = HoldsWork(db);
    return TDBFileState::Sound;
}

/// Runs a statement on the connection as it is, past the class that keeps its statements and counts its waits, and
/// hands each row to `take`. Answers the engine's code.
int RunAsIs(sqlite3* connection, const char* sql, const std::function<void(sqlite3_stmt*)>& take)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW)
            take(statement);
    }
    sqlite3_finalize(statement);
    return code;
}

/// The names of the tables as the connection reads them now, without waiting for a lock.
int TablesNow(const TLiteDB& connection, QStringList& tables)
{
    return connection.WithoutWaiting([&](sqlite3* handle) {
        return RunAsIs(handle, "SELECT tbl_name FROM sqlite_master", [&](sqlite3_stmt* row) {
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)));
        });
    });
}

TDBFileState OpenStateOf(const TLiteDB& connection, TDBFileKind& kind)
{
    sqlite3_file* file = nullptr;
    if (!connection.IsOpen() ||
        sqlite3_file_control(connection.Handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return TDBFileState::Missing;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return TDBFileState::Damaged;
    if (!StartsWithEngineHeader(file))
        return WithoutHeader(size);
    QStringList tables;
    switch (TablesNow(connection, tables) & 0xff) {
    case SQLITE_DONE:
        return ByTables(tables, kind);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return TDBFileState::Held;
    default:
        // The connection reads only the database that it opened: another one written over it, in another text
        // encoding, say, is looked at anew, through the engine, which keeps the connection's locks.
        return StateOf(QString::fromUtf8(sqlite3_db_filename(connection.Handle(), "main")), TDBLook::Quick,
                       std::chrono::milliseconds::zero(), kind);
    }
}

} // namespace

QString TDBFileKind::Shortcoming() const
{
    return Shortcoming(QString()).CauseWords;
}

TError TDBFileKind::Shortcoming(const QString& file) const
{
    const auto said = [&file](TCause cause, const QString& words) { return TError::OfProgram(file, cause, words); };
    switch (State) {
    case TDBFileState::Missing:
        return said(TCause::DatabaseMissing, "missing");
    case TDBFileState::NotTheEngines:
        return said(TCause::NoDatabase, "empty or no database");
    case TDBFileState::WithoutTables:
        return said(TCause::WithoutTables, "without the program's tables");
    case TDBFileState::Damaged:
        return said(TCause::Damaged, "damaged");
    case TDBFileState::Sound:
        return {};
    case TDBFileState::Unknown:
        return said(TCause::JournalToPlayBack, "with a journal still to be played back");
    case TDBFileState::Held:
        return said(TCause::InUseByAnother, "in use by another program");
    }
    return {};
}

TDBFileKind TDBFileKind::Of(const QString& file, TDBLook look, std::chrono::milliseconds patience)
{
    TDBFileKind kind;
    kind.State = StateOf(file, look, patience, kind);
    kind.Written = QFileInfo(file).lastModified();
    return kind;
}

TDBFileKind TDBFileKind::OfOpen(const TLiteDB& connection)
{
    TDBFileKind kind;
    kind.State = OpenStateOf(connection, kind);
    if (connection.Handle())
        kind.Written = QFileInfo(QString::fromUtf8(sqlite3_db_filename(connection.Handle(), "main"))).lastModified();
    return kind;
}
