#include "database_file.h"

#include "base/lite_db.h"
#include "db/table.h"

#include <QFile>
#include <QFileInfo>

namespace {

/// The first bytes of every file of the engine.
constexpr QByteArrayView EngineHeader("SQLite format 3\0", 16);
/// The smallest page that the engine writes: a shorter file was never one of its databases.
constexpr qint64 SmallestPage = 512;

bool HasEngineHeader(const QString& file)
{
    QFile database(file);
    return database.open(QIODevice::ReadOnly) && database.read(EngineHeader.size()) == EngineHeader;
}

bool HoldsAnyOfTheTables(const QStringList& tables)
{
    return std::ranges::any_of(VehicleCategories, [&tables](TSearchEntryType type) {
        return tables.contains(OfferTable(type).Name(), Qt::CaseInsensitive) ||
               tables.contains(SearchTable(type).Name(), Qt::CaseInsensitive);
    });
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

TDBFileState StateOf(const QString& file, TDBLook look, std::chrono::milliseconds patience, bool& holdsWork)
{
    if (!QFile::exists(file))
        return TDBFileState::Missing;
    // Whatever a journal beside it holds: the engine would start a new database in place of a short file, and a longer
    // one may be a database whose first page is lost.
    if (!HasEngineHeader(file))
        return QFileInfo(file).size() < SmallestPage ? TDBFileState::NotTheEngines : TDBFileState::Damaged;
    if (QFileInfo(JournalOf(file)).size() > 0)
        return TDBFileState::Unknown;

    TLiteDB db(file, TLiteDB::TOpenMode::ReadOnly, patience);
    const auto failure = [&db] { return db.IsBusy() ? TDBFileState::Held : TDBFileState::Damaged; };
    QStringList tables;
    if (!db.IsOpen() || !db.GetResultsAsStrings("SELECT tbl_name FROM sqlite_master", tables))
        return failure();
    if (!HoldsAnyOfTheTables(tables))
        return TDBFileState::WithoutTables;
    if (look == TDBLook::Quick)
        return TDBFileState::Sound;

    const TResultSet check = db.GetResult("PRAGMA quick_check");
    if (!check)
        return failure();
    if (check.FieldAsString(0) != u"ok")
        return TDBFileState::Damaged;
    holdsWork = HoldsWork(db);
    return TDBFileState::Sound;
}

} // namespace

QString TDBFileKind::Shortcoming() const
{
    switch (State) {
    case TDBFileState::Missing:
        return "missing";
    case TDBFileState::NotTheEngines:
        return "empty or no database";
    case TDBFileState::WithoutTables:
        return "without the program's tables";
    case TDBFileState::Damaged:
        return "damaged";
    case TDBFileState::Sound:
        return {};
    case TDBFileState::Unknown:
        return "with a journal still to be played back";
    case TDBFileState::Held:
        return "in use by another program";
    }
    return {};
}

TDBFileKind TDBFileKind::Of(const QString& file, TDBLook look, std::chrono::milliseconds patience)
{
    TDBFileKind kind;
    kind.State = StateOf(file, look, patience, kind.HoldsWork);
    kind.Written = QFileInfo(file).lastModified();
    return kind;
}
