#pragma once

#include "db/seen_offers.h"
#include "db/statements.h"
#include "db/table.h"
#include "model/data_entry.h"

#include <optional>

/// Whether a removal may change a parked row. One for a row of a live list may not: the id it names may be the watch
/// list's row of the same vehicle.
enum class TParkedRows { Included, Spared };

/// The search id that stands for the offers of all saved searches.
inline constexpr int AllSearches = -1;

/// The stored offers and the watch lists, for the thread of its connection. An offer's `Type` and `ID` name its row.
/// Its picture is not stored here, but in `TVURFileCache`.
class TOfferStore
{
public:
    TOfferStore(TLiteDB& db, TStoredLayout& layout, const IClock& clock, TSeenOffers& seen)
        : fDB(db), fLayout(layout), fClock(clock), fSeen(seen)
    {
    }

    // Storing. The comments, their flags and the reminder are written by `UpdateDataEntryComment` alone.

    /// Stores an offer in a new row and answers the row's id.
    TResult<int> AddDataEntry(const TDataEntry& entry);
    TWriteResult UpdateDataEntry(const TDataEntry& entry);
    /// Rewrites the row `entry.ID` if it holds this offer, or else adds one. Answers the row's id.
    TResult<int> AddOrUpdateEntry(const TDataEntry& entry);
    TWriteResult UpdateDataEntryComment(const TDataEntry& entry);
    TWriteResult SetParkingStatus(int id, bool isParked, TSearchEntryType type);

    // Removing.

    /// Unparks a row and marks it deleted. The duplicate filter goes on knowing the offer.
    TWriteResult RemoveDataEntry(int id, TSearchEntryType type, TParkedRows parked = TParkedRows::Included);
    /// The same, except that the row of a truck, a tractor or a camper is deleted for good.
    TWriteResult RemoveDataEntry(const TDataEntry& entry, TParkedRows parked = TParkedRows::Included);
    /// Clears the deleted mark of all cars.
    TStatus ResetParking();
    /// Deletes unparked cars after two days and other unparked offers after two weeks.
    TStatus DeleteOldData();

    // Reading.

    /// One offer, without its price history and reminder. Nothing when no row has this id.
    TResult<std::optional<TDataEntry>> GetDataEntry(int id, TSearchEntryType type);
    /// The unparked cars, without what only the watch list needs.
    TResult<TDataEntries> GetDataEntries(bool showDeleted);
    /// The number of unparked rows, deleted ones included.
    TResult<int> GetDataEntriesCount(TSearchEntryType type);

    /// A category's watch list, or the part that one saved search found, newest first.
    TResult<TDataEntries> GetParkingEntries(TSearchEntryType type, int fromSeid = AllSearches);
    TResult<TDataEntries> GetParkingEntriesPage(TSearchEntryType type, int skip, int count);
    /// One parked car, or nothing.
    TResult<std::optional<TDataEntry>> GetParkingEntry(int id);
    TResult<int> GetParkingEntriesCount(TSearchEntryType type);
    /// The offers whose vehicle is on no watch list yet, each vehicle once: no parked row of any category has the same
    /// marketplace and the same listing id (none of its own category the same feed id, where the address has none).
    TResult<TDataEntries> WithoutParked(TDataEntries entries);
    /// The offers of which no parked row of their category holds the same feed id, whatever its listing.
    TResult<TDataEntries> WithoutParkedFeedIDs(TDataEntries entries);

    /// The number of cars dated within the last week.
    TResult<int> GetStatAllCarsCount();

    // The database keeps no figures on filtered offers, so these are empty.
    static QString GetStatFilteredCarsCount() { return {}; }
    static QString GetStatMobileFiltered() { return {}; }
    static QString GetStatAutoscoutFiltered() { return {}; }
    static QString GetStatAutobildFiltered() { return {}; }
    static QString GetStatWebAutoFiltered() { return {}; }

private:
    TResult<TDataEntries> Select(TSearchEntryType type, const QString& condition, const TSqlValues& values,
                                 const QStringList& unread, const char* newestFirstBy = nullptr);
    TWriteResult SetColumns(TSearchEntryType type, int id, const QString& assignments, TSqlValues values = {},
                            TParkedRows parked = TParkedRows::Included);
    QString HoursAgo(std::chrono::hours age) const;

    TLiteDB& fDB;
    TStoredLayout& fLayout;
    const IClock& fClock;
    TSeenOffers& fSeen;
};
