#include "stored.h"

#include "db/table.h"

std::optional<TDataEntry> StoredOffer(TDBHandling& db, TSearchEntryType type, int id)
{
    const TResult<TDataEntries> offers = OfferTable(type).Select(db.DB, db.Layout, "WHERE id = ?", {id});
    return offers && !offers->isEmpty() ? std::optional(offers->first()) : std::nullopt;
}

int StoredParkedCount(TDBHandling& db, TSearchEntryType type)
{
    return CountRows(db.DB, OfferTable(type).Name(), "IsParked = 1").ValueOr(-1);
}

int StoredUnparkedCount(TDBHandling& db, TSearchEntryType type)
{
    return CountRows(db.DB, OfferTable(type).Name(), "IsParked = 0").ValueOr(-1);
}

std::optional<TSearchEntry> StoredSearch(TDBHandling& db, TSearchEntryType type, int id)
{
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
