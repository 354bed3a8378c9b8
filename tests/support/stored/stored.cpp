/*
 * Looks into the user database past the program's usual queries, and can replace a database file
 * with a foreign one. The lookups fold a failed query into their plain results: no value for a
 * row, -1 for a count.
 */
#include "stored.h"

#include "base/files.h"
#include "db/table.h"

#include <QFile>

#include <sqlite3.h>

std::optional<TDataEntry> StoredOffer(TDBHandling& db, TSearchEntryType type, int id)
{
    const TResult<TDataEntries> offers = OfferTable(type).Select(db.DB, db.Layout, "WHERE id = ?", {id});
    return offers && !offers->isEmpty() ? std::optional(offers->first()) : std::nullopt;
}

int StoredParkedCount(TDBHandling& db, TSearchEntryType type)
{
    // The -1 keeps a failed count apart from a category without parked rows, which gives 0.
    return CountRows(db.DB, OfferTable(type).Name(), "IsParked = 1").ValueOr(-1);
}

int StoredUnparkedCount(TDBHandling& db, TSearchEntryType type)
{
    return CountRows(db.DB, OfferTable(type).Name(), "IsParked = 0").ValueOr(-1);
}

std::optional<TSearchEntry> StoredSearch(TDBHandling& db, TSearchEntryType type, int id)
{
    // Goes through the category's whole list; a failed read counts as an empty one and so ends in
    // no value.
    for (const TSearchEntry& search : db.Searches.GetSearchEntries(type, false).ValueOr({})) {
        if (search.ID == id)
            return search;
    }
    return std::nullopt;
}

bool IsStoredSearchInit(TDBHandling& db, TSearchEntryType type, int id)
{
    QStringList flags;
    db.DB.GetResultsAsStrings("SELECT IsInit FROM " + SearchTable(type).Name() + " WHERE id = ?", flags, {id});
    return TLiteDB::SQLBoolToBool(flags.value(0));
}

bool WriteOtherProgramsDatabaseOver(const QString& file)
{
    const QString theirs = file + ".theirs";
    sqlite3* other = nullptr;
    // Creating a table makes the engine write the file; merely opening a new one leaves it without
    // content.
    const bool isMade = sqlite3_open(theirs.toUtf8().constData(), &other) == SQLITE_OK &&
                        sqlite3_exec(other, "CREATE TABLE kunden (name TEXT)", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed before the file is read, and also after a failed open, which can still leave a handle
    // to release.
    sqlite3_close(other);
    const TResult<QByteArray> content = ReadFile(theirs);
    // Truncating keeps the same file, so a connection that already has it open meets the new
    // bytes, which a rename over it would not bring about.
    QFile inPlace(file);
    return isMade && content && inPlace.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           inPlace.write(*content) == content->size();
}
