#include "lookup_file.h"

#include <QDir>

TLookupFile::TLookupFile(const QString& programFolder, const QString& fileName)
    : fPath(QDir(programFolder).filePath("data/" + fileName)), fDB(fPath, TLiteDB::TOpenMode::ReadOnly)
{
    if (!fDB.IsOpen())
        Fail(fDB.LastError());
}

void TLookupFile::Read(const QString& table, const QString& columns, const std::function<void(const TResultSet&)>& take)
{
    if (fError)
        return;
    // Where a table has the column "ID", that is its rowid.
    TResultSet rows = fDB.GetResult(QString("SELECT %1 FROM %2 ORDER BY rowid").arg(columns, table));
    const bool isEmpty = rows.Eof();
    for (; !rows.Eof(); rows.Next())
        take(rows);
    if (!rows)
        Fail(fDB.LastError());
    else if (isEmpty)
        Fail("empty table: " + table);
}

void TLookupFile::Fail(const QString& reason)
{
    fError = TError{QString("%1: %2").arg(QDir::toNativeSeparators(fPath), reason)};
}
