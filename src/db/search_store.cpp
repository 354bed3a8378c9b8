/*
 * Keeps saved searches in one table per vehicle category and turns each request into a statement
 * on the table that `SearchTable` picks. Reads of whole searches pass through `Select`, which
 * fills in criteria that old rows lack, and single flags go through `SetSwitch` and `GetSwitch`.
 * `Announce` wraps the writes that listeners must hear about. Types that are no vehicle category
 * are turned away before any table is touched.
 */
#include "search_store.h"

#include "db/table.h"

namespace {

TSearchEntry WithName(TSearchEntry entry)
{
    entry.Name = entry.GetName();
    return entry;
}

/// Fills in what searches from before a criterion existed meant by leaving it out.
void CompleteOldSearch(TSearchEntry& entry)
{
    if (entry.Country.isEmpty())
        entry.Country = "Deutschland";
    // A car search with the older flag set and the newer value still at 0 gets the value 1. Any
    // other value is kept.
    if (entry.Type == sePKW && entry.IsMwSt && entry.IsMwStNew == 0)
        entry.IsMwStNew = 1;
}

} // namespace

// The outcome is an argument, so the statement has already run when the listener is called, and a
// listener that reads the searches sees the new state. It is called after failures too, and passes
// the outcome on unchanged.
template <class TOutcome>
TOutcome TSearchStore::Announce(TOutcome outcome) const
{
    if (OnSearchEntryStatusChanged)
        OnSearchEntryStatusChanged();
    return outcome;
}

TResult<int> TSearchStore::AddSearchEntry(const TSearchEntry& entry)
{
    if (!IsVehicleCategory(entry.Type))
        return TError{"Auctions have no saved searches."};
    return Announce(SearchTable(entry.Type).Insert(fDB, fLayout, WithName(entry)));
}

TWriteResult TSearchStore::UpdateSearchEntry(const TSearchEntry& entry)
{
    if (!IsVehicleCategory(entry.Type))
        return {};
    return Announce(SearchTable(entry.Type).Update(fDB, fLayout, WithName(entry)));
}

TWriteResult TSearchStore::RemoveSearchEntry(const TSearchEntry& entry)
{
    if (!IsVehicleCategory(entry.Type))
        return {};
    return Announce(ChangeRows(fDB, "DELETE FROM " + SearchTable(entry.Type).Name() + " WHERE id = ?", {entry.ID}));
}

TResult<TSearchEntries> TSearchStore::GetSearchEntries(TSearchEntryType type, bool onlyActive)
{
    // `NOCASE` ignores case for ASCII letters only. The id settles the order of searches with
    // equal labels, so the list does not shuffle between reads.
    return Select(type, QString(onlyActive ? "WHERE IsActive = 1 " : "") + "ORDER BY carlabel COLLATE NOCASE, id");
}

TResult<std::optional<TSearchEntry>> TSearchStore::GetSearchEntry(TSearchEntryType type, int id)
{
    return FirstRecord(Select(type, "WHERE id = ?", {id}));
}

TWriteResult TSearchStore::SetSearchEntryStatus(TSearchEntryType type, int id, bool isActive)
{
    // Of the switches, this is the only one that is announced, and that happens even when
    // `SetSwitch` refuses the type.
    return Announce(SetSwitch(type, id, "IsActive", isActive));
}

TWriteResult TSearchStore::SetDirectCalLStatus(TSearchEntryType type, int id, bool doDirectCall)
{
    return SetSwitch(type, id, "DoDirectCall", doDirectCall);
}

TWriteResult TSearchStore::SetEMailNotifyStatus(TSearchEntryType type, int id, bool doEmailNotify)
{
    return SetSwitch(type, id, "DoEMailNotify", doEmailNotify);
}

TWriteResult TSearchStore::SetAppNotifyStatus(TSearchEntryType type, int id, bool doAppNotify)
{
    return SetSwitch(type, id, "DoAppNotify", doAppNotify);
}

TWriteResult TSearchStore::SetSearchEntryInitStatus(TSearchEntryType type, int id, bool isInit)
{
    return SetSwitch(type, id, "IsInit", isInit);
}

bool TSearchStore::GetSearchEntryStatus(TSearchEntryType type, int id)
{
    return GetSwitch(type, id, "IsActive");
}

bool TSearchStore::IsSearchEntryInit(TSearchEntryType type, int id)
{
    return GetSwitch(type, id, "IsInit");
}

TResult<int> TSearchStore::GetSearchEntriesCount(TSearchCountType countType)
{
    // Indexed by `TSearchCountType`, so the conditions must keep the order of its values:
    // `scInactive` is 2 and picks "IsActive = 0".
    constexpr const char* Conditions[] = {"TRUE", "IsActive = 1", "IsActive = 0"};
    int total = 0;
    for (const TSearchEntryType type : VehicleCategories) {
        const TResult<int> count = CountRows(fDB, SearchTable(type).Name(), Conditions[countType]);
        // One failed count fails the whole call, so a partial total is never answered.
        if (!count)
            return count.Error();
        total += *count;
    }
    return total;
}

TResult<int> TSearchStore::GetSearchEntriesCountWithAppNotify()
{
    for (const TSearchEntryType type : VehicleCategories) {
        TResult<int> count = CountRows(fDB, SearchTable(type).Name(), "DoAppNotify = 1 AND IsActive = 1");
        // Stops at the first count above zero or the first failure. Counts of 0, 3 and 5 give 3,
        // not 8, so the answer tells whether there are such searches but not how many in all.
        if (!count || *count > 0)
            return count;
    }
    return 0;
}

TResult<TSearchEntries> TSearchStore::Select(TSearchEntryType type, const QString& clauses, const TSqlValues& values)
{
    if (!IsVehicleCategory(type))
        return TSearchEntries();
    TResult<TSearchEntries> entries = SearchTable(type).Select(fDB, fLayout, clauses, values);
    // Completes the records in memory only. The row keeps its old values until the search is
    // written back.
    if (entries)
        std::ranges::for_each(*entries, CompleteOldSearch);
    return entries;
}

TWriteResult TSearchStore::SetSwitch(TSearchEntryType type, int id, const QString& column, bool isOn)
{
    if (!IsVehicleCategory(type))
        return {};
    // Placeholders can stand for values but not for names, so table and column are put into the
    // text. `column` must therefore be a fixed name, never input.
    return ChangeRows(fDB, QString("UPDATE %1 SET %2 = ? WHERE id = ?").arg(SearchTable(type).Name(), column),
                      {qint64{isOn}, id});
}

bool TSearchStore::GetSwitch(TSearchEntryType type, int id, const QString& column)
{
    if (!IsVehicleCategory(type))
        return false;
    const TResultSet row =
        fDB.GetResult(QString("SELECT %1 FROM %2 WHERE id = ?").arg(column, SearchTable(type).Name()), {id});
    // False also stands for an absent row and for a query that yields none, so callers cannot tell
    // these from a switch that is off.
    return !row.Eof() && row.FieldAsBool(0);
}
