#pragma once

#include "alerts/main_lists.h"
#include "base/clock.h"
#include "base/result.h"
#include "db/db_handling.h"

class TDataHandlingAll;

enum class TSearchSwitch { Active, DirectCall, EMailNotify, AppNotify };

/// Keeps the three places of a saved search in step: the database, its list and the feed. A list shows a change only
/// once it is stored. Searches that cannot be read, for the list or the feed, are read again every second until they
/// are. Another program's lock is waited out so quietly; any other failure is said once. Lives on the UI thread.
class TSavedSearches final : public QObject
{
    Q_OBJECT

public:
    TSavedSearches(TDBHandling& db, const TMainLists& lists, TDataHandlingAll& feed, IClock& clock);

    /// Stores a change of a category's searches, all or nothing, and tells the feed. False after `StoreFailed`.
    bool Store(TSearchEntryType type, const std::function<TStatus(TSearchStore&)>& change);

    /// For a search that a mask has stored by itself: tells the feed.
    void Stored(TSearchEntryType type);

    /// Fills a category's list anew from the database.
    TStatus Reload(TSearchEntryType type);

    /// What the feed polls for: a category's active searches. While they cannot be read, those read last time, for the
    /// feed or the list, or nothing when they never were.
    std::optional<TSearchEntries> ActiveSearches(TSearchEntryType type);

    /// Nothing is read again from now on.
    void DoClose();

    // The rows of one call are those of one list. Rows that are gone are skipped.
    void Toggle(const TRowHandle& row, TSearchSwitch which);
    void SetSwitch(const TRowHandles& rows, TSearchSwitch which, bool isOn);
    /// Every search of the category's list, hidden or not. The feed takes the searches again even when none changed.
    void SetSwitchOfAll(TSearchEntryType type, TSearchSwitch which, bool isOn);
    void Remove(const TRowHandles& rows);

signals:
    void Changed(TSearchEntryType type);
    void StoreFailed(const TError& failure);
    /// Searches could not be read for another reason than a lock; said once until they can be read again.
    void ReadFailed(const TError& failure);

private:
    void NoteRead(TPerCategory<bool>& unread, TSearchEntryType type, const TStatus& read);
    void ReadAgain();

    bool StoreEach(const TRowHandles& rows, const std::function<TStatus(const TSearchEntry&)>& change);

    TDBHandling& fDB;
    const TMainLists& fLists;
    TDataHandlingAll& fFeed;
    TPerCategory<bool> fListUnread{};
    TPerCategory<bool> fFeedUnread{};
    TPerCategory<std::optional<TSearchEntries>> fLastActive;
    TTimer fReadAgain;
    bool fIsFailureSaid = false;
    bool fIsClosed = false;
};
