/*
 * Opens one SQLite file per vehicle category and answers single price lookups from it. For other
 * types the constructor leaves the connection null, and a lookup then answers 0, as it does for an
 * empty id or an absent row.
 */
#include "db_price_history.h"

#include "db/statements.h"

#include <QDir>

TDBPriceHistory::TDBPriceHistory(const QString& statFolder, TSearchEntryType type)
{
    if (!IsVehicleCategory(type))
        return;
    fDB = OpenReplaceableFile(QDir(statFolder).filePath(QString::number(CategoryNumber(type)) + ".dat"));
    // A file that takes neither still serves lookups as far as it can.
    fDB->Exec(R"(CREATE TABLE IF NOT EXISTS "stats" ( "id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, )"
              R"("last" DATE DEFAULT(CURRENT_DATE) NULL, "pid" INTEGER NOT NULL, "vid" INTEGER NOT NULL, )"
              R"("price" FLOAT DEFAULT(0) NULL);)");
    // Serves `GetOldPrice`, which filters by exactly these two columns; without it a lookup would
    // scan the whole table.
    fDB->Exec(R"(CREATE INDEX IF NOT EXISTS IDX_ID ON "stats" ("pid" ASC, "vid" ASC);)");
}

double TDBPriceHistory::GetOldPrice(const QString& vehicleId, TMarketplace marketplace)
{
    if (!fDB || vehicleId.isEmpty())
        return 0;
    const TResultSet row = fDB->GetResult(QStringLiteral("SELECT price FROM stats WHERE pid = ? AND vid = ? LIMIT 1"),
                                          {qint64{marketplace}, vehicleId});
    return row.Eof() ? 0 : row.FieldAsDouble(0);
}
