/*
 * Records the feed ids of offers and finds the rows that hold them. RecordedID first lets
 * ReadNewRows bring an in-memory map of feed ids up to date, then has the database confirm each
 * candidate row, so a stale entry costs a query but gives no wrong answer. AddIntID leaves the map
 * alone, because the new row is picked up by the next read. CheckEntries bypasses the map and asks
 * the cars' table in one statement.
 */
#include "seen_offers.h"

#include "base/dates.h"
#include "base/json.h"
#include "db/table.h"

#include <algorithm>

namespace {

template <class TItems>
QStringList IntIDsOf(const TItems& items)
{
    QStringList ids;
    for (const auto& item : items)
        ids << item.IntID;
    return ids;
}

} // namespace

TResult<int> TSeenOffers::AddIntID(const QString& intId, TSearchEntryType type)
{
    return InsertRow(fDB, "INSERT INTO " + OfferTable(type).Name() + " (IntID, date) VALUES (?, ?)",
                     {intId, DateTimeToSql(fClock.Now())});
}

bool TSeenOffers::EntryAlreadyExists(const QString& intId, TSearchEntryType type)
{
    return RecordedID(intId, type).ValueOr(std::nullopt).has_value();
}

TResult<std::optional<int>> TSeenOffers::RecordedID(const QString& intId, TSearchEntryType type, int preferred,
                                                    bool unparkedOnly)
{
    ReadNewRows(type);
    const QString key = intId.trimmed();
    QList<qint64> ids = KnownIds(type).Rows.values(key);
    std::ranges::sort(ids);
    // Moves the preferred row to the front and keeps the rest ascending: 3, 7, 9 with 7 preferred
    // becomes 7, 3, 9.
    if (const auto own = std::ranges::find(ids, qint64{preferred}); own != ids.end())
        std::rotate(ids.begin(), own, own + 1);
    // Any connection may have deleted a row since, so the file has the last word.
    for (const qint64 id : ids) {
        // The feed id is compared again because the row may have been given another one since it
        // was read. The third value is 1 when parked rows count too, which makes the last
        // condition true for all of them.
        const TResult<int> holds =
            CountRows(fDB, OfferTable(type).Name(), "id = ? AND IntID = ? AND (? OR IsParked = 0)",
                      {id, key, qint64{!unparkedOnly}});
        if (!holds)
            return holds.Error();
        if (*holds > 0)
            return std::optional(static_cast<int>(id));
    }
    return std::optional<int>();
}

TResult<QStringList> TSeenOffers::CheckEntries(const QStringList& intIds, TMarketplace marketplace)
{
    QStringList wanted;
    for (const QString& intId : intIds) {
        if (intId.size() >= 2)
            wanted << intId.trimmed();
    }
    QStringList found;
    if (wanted.isEmpty())
        return found;

    // One statement, so that each row comes once and in the table's order, however often its id was asked for.
    const qint64 only = marketplace <= mpWebMobil24 ? marketplace : mpNone;
    // The whole list travels as one JSON parameter, so the statement stays the same for any number
    // of ids. A second value of 0 lets rows of all marketplaces pass.
    const QString sql = "SELECT IntID FROM " + OfferTable(sePKW).Name() +
                        " WHERE IntID IN (SELECT value FROM json_each(?1)) AND ?2 IN (0, marketplace) ORDER BY id";
    if (!fDB.GetResultsAsStrings(sql, found, {QString::fromLatin1(TJsonLiteral(wanted).Json), only}))
        return fDB.LastFailure();
    return found;
}

TResult<QStringList> TSeenOffers::CheckEntries(const TDataEntries& offers, TMarketplace marketplace)
{
    return CheckEntries(IntIDsOf(offers), marketplace);
}

TResult<QStringList> TSeenOffers::CheckEntries(const TMarketplaceResults& results, TMarketplace marketplace)
{
    return CheckEntries(IntIDsOf(results), marketplace);
}

// A row above `LastId` is left to ReadNewRows, as the map would otherwise hold it twice: with
// `LastId` 40, row 12 is entered here and row 41 is not. The entry under the row's former feed id
// stays, and RecordedID weeds it out.
void TSeenOffers::Remember(const QString& intId, TSearchEntryType type, int id)
{
    TKnownIds& known = KnownIds(type);
    if (id <= known.LastId && !known.Rows.contains(intId, id))
        known.Rows.insert(intId, id);
}

TSeenOffers::TKnownIds& TSeenOffers::KnownIds(TSearchEntryType type)
{
    return fKnown[IsVehicleCategory(type) ? type : sePKW];
}

void TSeenOffers::ReadNewRows(TSearchEntryType type)
{
    // Row ids only grow, unless a rollback frees some for other offers.
    if (std::exchange(fRollbackCount, fDB.RollbackCount()) != fDB.RollbackCount())
        fKnown = {};

    TKnownIds& known = KnownIds(type);
    // The ascending order matters: if reading breaks off, `LastId` names the last row entered, and
    // the next call goes on from there without a gap.
    const QString sql = "SELECT id, IntID FROM " + OfferTable(type).Name() + " WHERE id > ? ORDER BY id";
    for (TResultSet rows = fDB.GetResult(sql, {known.LastId}); !rows.Eof(); rows.Next()) {
        known.LastId = rows.FieldAsInteger(0);
        known.Rows.insert(rows.FieldAsString(1), known.LastId);
    }
}
