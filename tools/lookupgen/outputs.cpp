#include "outputs.h"

#include "base/files.h"

#include <QDir>

namespace {

bool WriteTable(TLiteDB& db, const TTable& table)
{
    if (db.Exec(QString("CREATE TABLE %1 (%2)").arg(table.Name, table.Columns.join(", "))) < 0)
        return false;
    const QString parameters = QStringList(table.Columns.size(), "?").join(", ");
    const QString insert = QString("INSERT INTO %1 VALUES (%2)").arg(table.Name, parameters);
    return std::ranges::all_of(table.Rows, [&](const TSqlValues& row) { return db.Query(insert, row); });
}

TStatus WriteTables(const QString& path, const std::vector<TTable>& tables)
{
    TLiteDB db(path, TLiteDB::TOpenMode::CreateUTF16);
    const bool isWritten = db.IsOpen() && db.Exec("BEGIN") >= 0 &&
                           std::ranges::all_of(tables, [&](const TTable& table) { return WriteTable(db, table); }) &&
                           db.Exec("COMMIT") >= 0;
    if (!isWritten)
        return TError{path + ": " + db.LastError()};
    return {};
}

QString Literal(QString text)
{
    // The "?" is escaped so that two of them never start a trigraph.
    return '"' + text.replace('\\', R"(\\)").replace('"', R"(\")").replace('?', R"(\?)") + '"';
}

QString RowsFunction(const QString& name, const TSourceSections& tables)
{
    QString source = "\nstd::span<const TBuiltInRow> " + name + "()\n{\n    static constexpr TBuiltInRow Rows[] = {\n";
    for (const TSourceSection& table : tables) {
        for (const TSourceRow& row : table.Rows)
            source +=
                QString("        {%1, %2, %3},\n").arg(Literal(table.Name), Literal(row.Name), Literal(row.Value));
    }
    return source + "    };\n    return Rows;\n}\n";
}

} // namespace

TStatus WriteDatabase(const QString& path, const std::vector<TTable>& tables)
{
    const QString draft = path + ".new";
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(draft);
    const TStatus written = WriteTables(draft, tables);
    return written ? ReplaceFile(draft, path) : written;
}

TStatus WriteBuiltInRows(const QString& path, const TSourceSections& lists, const TSourceSections& codes)
{
    const QString source = "// Generated from the files in data/.\n#include \"lookup/built_in.h\"\n" +
                           RowsFunction("BuiltInLists", lists) + RowsFunction("BuiltInCodes", codes);
    return WriteFile(path, source.toUtf8());
}
