#pragma once

#include "base/clock.h"
#include "base/lite_db.h"
#include "model/category.h"
#include "model/data_entry.h"
#include "model/marketplace.h"
#include "model/search_query.h"

/// Which feed ids the user database has seen, so that no offer is announced twice. For the thread of its connection.
/// Auctions count as cars here.
class TSeenOffers
{
public:
    TSeenOffers(TLiteDB& db, const IClock& clock) : fDB(db), fClock(clock) {}

    /// Records that an offer was seen, and answers the id of its row.
    TResult<int> AddIntID(const QString& intId, TSearchEntryType type);

    /// Whether a row holds this feed id, blanks around it ignored. When the file cannot be read, the offer counts as
    /// new.
    bool EntryAlreadyExists(const QString& intId, TSearchEntryType type);
    /// The id of a row that holds this feed id, blanks around it ignored: `preferred` where that row does, else the
    /// oldest; nothing where none does. With `unparkedOnly`, as for a row of a live list, a parked row counts as none.
    TResult<std::optional<int>> RecordedID(const QString& intId, TSearchEntryType type, int preferred = 0,
                                           bool unparkedOnly = false);

    /// Those of the cars' feed ids that are stored, once for each row that holds one, in the table's order; an id of
    /// one character is none. One of the first four marketplaces narrows the search to its rows.
    TResult<QStringList> CheckEntries(const QStringList& intIds, TMarketplace marketplace = mpNone);
    TResult<QStringList> CheckEntries(const TDataEntries& offers, TMarketplace marketplace = mpNone);
    TResult<QStringList> CheckEntries(const TMarketplaceResults& results, TMarketplace marketplace = mpNone);

    /// Notes that an existing row was given this feed id.
    void Remember(const QString& intId, TSearchEntryType type, int id);

private:
    /// Stands in for the index that the tables lack. It may name rows that are gone, but misses none up to `LastId`.
    struct TKnownIds
    {
        QMultiHash<QString, qint64> Rows;
        qint64 LastId = 0;
    };

    TKnownIds& KnownIds(TSearchEntryType type);
    void ReadNewRows(TSearchEntryType type);

    TLiteDB& fDB;
    const IClock& fClock;
    TPerCategory<TKnownIds> fKnown;
    int fRollbackCount = 0;
};
