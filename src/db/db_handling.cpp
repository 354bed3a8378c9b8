/*
 * Opens the user database and brings its tables up to what the program expects. The constructor
 * builds the stores on one shared connection, and a failed open shows only through `OpenStatus`,
 * so ask that first. `CheckDBStructure` then lists the tables, creates or extends them for each
 * vehicle category, and may store an example search through `Searches`.
 */
#include "db_handling.h"

#include "db/log.h"
#include "db/table.h"

#include <QDir>

namespace {

constexpr int GermanPostalCodeLength = 5;

// Nothing uses this table, but it belongs to the file format.
constexpr const char* CreateMessages =
    R"(CREATE TABLE IF NOT EXISTS "messages" ("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "msgid" TEXT NULL, )"
    R"("msgdate" DATE DEFAULT CURRENT_DATE NULL, "subject" TEXT NULL, "message" TEXT NULL))";

// Runs while `DBPath` is initialised, which the header declares before `DB`, so the folder is made
// before the connection opens. The result of `mkpath` is not looked at here.
QString WithFolderCreated(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

TSearchEntry ExampleSearch(const QString& postalCode)
{
    TSearchEntry search;
    search.Name = "Beispiel Suchfilter";
    search.IsActive = true;
    search.CarLabel = AllMakes;
    search.Country = "Deutschland";
    search.PostalCode = postalCode;
    search.PostalRadius = "25 km";
    for (QString* criterion : {&search.Build, &search.Fuel, &search.CostsFrom, &search.CostsTo, &search.KilometerFrom,
                               &search.KilometerTo, &search.ConstructionYearFrom, &search.ConstructionYearTo,
                               &search.PowerFrom, &search.PowerTo, &search.Color, &search.Gear})
        *criterion = AnyValue;
    return search;
}

} // namespace

TDBHandling::TDBHandling(const QString& path, const IClock& clock, std::chrono::milliseconds patience,
                         TLiteDB::TOpenMode mode)
    : DBPath(WithFolderCreated(path)),
      DB(DBPath, mode, patience),
      Layout(DB),
      Seen(DB, clock),
      Offers(DB, Layout, clock, Seen),
      Searches(DB, Layout)
{
}

TStatus TDBHandling::OpenStatus() const
{
    return DB.IsOpen() ? TStatus() : DB.LastFailure().About(DBPath);
}

TStatus TDBHandling::CheckDBStructure(const QString& postalCode)
{
    // Read before anything is created, so a table made further down still counts as one that was
    // lacking.
    QStringList present;
    if (!DB.GetResultsAsStrings("SELECT tbl_name FROM sqlite_master", present))
        return DB.LastFailure();

    // A step that fails is passed over: the program works without it, and the next start tries again.
    const auto passOver = [](const TStatus& step) {
        if (!step)
            qCWarning(LogDB).noquote() << "The structure stays incomplete:" << step.Error().Message;
    };
    passOver(ChangeRows(DB, CreateMessages).Status());
    bool wasIncomplete = false;
    // Starts true and is cleared by the first table found. With one table present and the others
    // lacking, `wasIncomplete` ends true and `fIsNew` false; "messages" counts for neither.
    fIsNew = true;
    const auto complete = [&](const auto& table) {
        const bool exists = present.contains(table.Name(), Qt::CaseInsensitive);
        wasIncomplete |= !exists;
        fIsNew &= !exists;
        passOver(exists ? table.AddMissingColumns(DB) : table.Create(DB));
    };
    for (const TSearchEntryType type : VehicleCategories) {
        complete(OfferTable(type));
        complete(SearchTable(type));
    }
    // Tables and columns may just have changed, and `Searches` works with this layout when it
    // stores the example below.
    Layout.Forget();

    // A postal code of any other length, an empty one included, leaves the new tables without an
    // example.
    if (wasIncomplete && postalCode.size() == GermanPostalCodeLength) {
        if (const TResult<int> id = Searches.AddSearchEntry(ExampleSearch(postalCode)); !id)
            passOver(id.Error());
    }
    return {};
}
