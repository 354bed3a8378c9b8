#pragma once

#include "db/statements.h"
#include "db/table.h"
#include "model/search_entry.h"

#include <optional>

enum TSearchCountType : quint8 { scAll, scActive, scInactive };

/// The saved searches, for the thread of its connection. A search's `Type` and `ID` name its row.
class TSearchStore
{
public:
    TSearchStore(TLiteDB& db, TStoredLayout& layout) : fDB(db), fLayout(layout) {}

    /// Called after every attempt to add, rewrite or remove a search, or to switch it on or off.
    std::function<void()> OnSearchEntryStatusChanged;

    // A search without a name is stored under the one that `GetName` makes up.

    /// Answers the id of the new row.
    TResult<int> AddSearchEntry(const TSearchEntry& entry);
    TWriteResult UpdateSearchEntry(const TSearchEntry& entry);
    TWriteResult RemoveSearchEntry(const TSearchEntry& entry);

    /// A category's searches, sorted by make.
    TResult<TSearchEntries> GetSearchEntries(TSearchEntryType type, bool onlyActive);
    TResult<std::optional<TSearchEntry>> GetSearchEntry(TSearchEntryType type, int id);

    // Single switches.

    TWriteResult SetSearchEntryStatus(TSearchEntryType type, int id, bool isActive);
    TWriteResult SetDirectCalLStatus(TSearchEntryType type, int id, bool doDirectCall);
    TWriteResult SetEMailNotifyStatus(TSearchEntryType type, int id, bool doEmailNotify);
    TWriteResult SetAppNotifyStatus(TSearchEntryType type, int id, bool doAppNotify);
    /// Marks a search as imported.
    TWriteResult SetSearchEntryInitStatus(TSearchEntryType type, int id, bool isInit);
    bool GetSearchEntryStatus(TSearchEntryType type, int id);
    bool IsSearchEntryInit(TSearchEntryType type, int id);

    // Counts over all categories.

    TResult<int> GetSearchEntriesCount(TSearchCountType countType);
    TResult<int> GetSearchEntriesActiveCount() { return GetSearchEntriesCount(scActive); }
    /// The active searches that notify the phone app, in the first category that has any.
    TResult<int> GetSearchEntriesCountWithAppNotify();

private:
    TResult<TSearchEntries> Select(TSearchEntryType type, const QString& clauses, const TSqlValues& values = {});
    TWriteResult SetSwitch(TSearchEntryType type, int id, const QString& column, bool isOn);
    bool GetSwitch(TSearchEntryType type, int id, const QString& column);

    template <class TOutcome>
    TOutcome Announce(TOutcome outcome) const;

    TLiteDB& fDB;
    TStoredLayout& fLayout;
};
