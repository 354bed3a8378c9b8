/*
 * Wraps the calls of TLiteDB so that a negative count, a false or a missing row becomes a result
 * that carries the connection's last failure.
 */
#include "statements.h"

#include <QDir>

TWriteResult ChangeRows(TLiteDB& db, const QString& sql, const TSqlValues& values)
{
    const int changedRows = db.Exec(sql, values);
    return changedRows < 0 ? TWriteResult(db.LastFailure()) : TWriteResult(changedRows);
}

TResult<int> InsertRow(TLiteDB& db, const QString& sql, const TSqlValues& values)
{
    if (!db.Query(sql, values))
        return db.LastFailure();
    return static_cast<int>(db.LastInsertID());
}

TResult<int> CountRows(TLiteDB& db, const QString& table, const QString& condition, const TSqlValues& values)
{
    // A count yields one row even when nothing matches, so a missing row can only mean failure.
    const TResultSet row = db.GetResult("SELECT count(*) FROM " + table + " WHERE " + condition, values);
    if (!row)
        return db.LastFailure();
    return static_cast<int>(row.FieldAsInteger(0));
}

std::unique_ptr<TLiteDB> OpenReplaceableFile(const QString& path)
{
    // SQLite creates a missing file, but not the folder it belongs in.
    QDir().mkpath(QFileInfo(path).path());
    const auto open = [&path] { return std::make_unique<TLiteDB>(path, TLiteDB::TOpenMode::CreateUTF16); };
    std::unique_ptr<TLiteDB> db = open();
    if (db->IsCorrupt() && QFile::remove(path))
        return open();
    return db;
}
