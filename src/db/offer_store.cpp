/*
 * Turns requests about offers into SQL on one table per vehicle category, which `OfferTable`
 * picks. Full records go through the table's column mapping, while changes to single columns go
 * through `SetColumns` and reads of whole offers through `Select`. Rows carry two marks,
 * `IsParked` for the watch list and `IsDeleted` for hidden offers, and most conditions here test
 * one of them. Since `OfferTable` answers the car table for a type that is no vehicle category,
 * methods that write check the type first or map it on purpose.
 */
#include "offer_store.h"

#include "base/dates.h"
#include "base/text.h"
#include "db/table.h"

#include <set>

namespace {

constexpr auto CarLifetime = 48h;
constexpr auto OtherLifetime = 336h;
constexpr auto StatisticsSpan = 168h;

// Works on a copy, so the caller's entry keeps its address while the row gets the one that
// `GetURL` answers.
TDataEntry WithTidyURL(TDataEntry entry)
{
    entry.URL = entry.GetURL();
    return entry;
}

/// Older files spell "no date" as a day in 1899.
bool IsZeroDate(const QDateTime& time)
{
    return !time.isValid() || time.date() == QDate(1899, 12, 30);
}

/// A vehicle is its listing on a marketplace, whichever id the feed or a hand-over gave it, and in whichever category
/// it came: a hand-over makes every page a car. Only an address that names no listing leaves the feed id of its
/// category to tell it.
using TVehicleKey = std::tuple<std::optional<TSearchEntryType>, qint64, QString>;

TVehicleKey VehicleKey(const TDataEntry& entry)
{
    const QString listingId = entry.GetPlatformIntID().toLower();
    // The category is part of the key only here. With a listing id it stays empty, so a parked car
    // and an incoming van with the same marketplace and listing id give equal keys.
    if (listingId.isEmpty())
        return {entry.Type, entry.Marketplace, entry.IntID.trimmed()};
    return {std::nullopt, entry.Marketplace, listingId};
}

} // namespace

TResult<int> TOfferStore::AddDataEntry(const TDataEntry& entry)
{
    if (!IsVehicleCategory(entry.Type))
        return TError{"Auction offers are not stored."};
    return OfferTable(entry.Type).Insert(fDB, fLayout, WithTidyURL(entry));
}

TWriteResult TOfferStore::UpdateDataEntry(const TDataEntry& entry)
{
    if (!IsVehicleCategory(entry.Type))
        return {};
    // This comes before the write and does not depend on it: the offer is remembered even if no
    // row has its id.
    fSeen.Remember(entry.IntID, entry.Type, entry.ID);
    return OfferTable(entry.Type).Update(fDB, fLayout, WithTidyURL(entry));
}

// The id alone does not prove that the row is this offer's, so the feed id must match too, as
// given or trimmed. For an auction the count looks into the car table, but both writing methods
// refuse the type, so no car is changed and the caller gets the error of `AddDataEntry`.
TResult<int> TOfferStore::AddOrUpdateEntry(const TDataEntry& entry)
{
    // A list saved before a restore has row ids that may belong to other offers by now.
    const TResult<int> ownRows = CountRows(fDB, OfferTable(entry.Type).Name(), "id = ? AND IntID IN (?, ?)",
                                           {entry.ID, entry.IntID, entry.IntID.trimmed()});
    if (!ownRows)
        return ownRows.Error();

    // An empty result stands for "nothing rewritten" and leads to the insert below. A failed
    // update must return before that, or the offer could end up in a second row.
    const TWriteResult update = *ownRows > 0 ? UpdateDataEntry(entry) : TWriteResult();
    if (update.Failed())
        return update.Status().Error();
    return update ? entry.ID : AddDataEntry(entry);
}

TWriteResult TOfferStore::UpdateDataEntryComment(const TDataEntry& entry)
{
    return SetColumns(entry.Type, entry.ID, "comments = ?, commentflags = ?, cmtreminder = ?",
                      {JoinLines(entry.Comments), entry.CommentFlags, entry.CommentReminder.AsStr()});
}

// Relies on `SetColumns` including parked rows by default; otherwise a parked row could never be
// unparked.
TWriteResult TOfferStore::SetParkingStatus(int id, bool isParked, TSearchEntryType type)
{
    return SetColumns(type, id, "IsParked = ?", {qint64{isParked}});
}

TWriteResult TOfferStore::RemoveDataEntry(int id, TSearchEntryType type, TParkedRows parked)
{
    // A type that is no vehicle category is taken to mean the car table here, unlike in the
    // overload for an entry, which then does nothing. The row stays, without its picture, so its
    // feed id remains stored.
    return SetColumns(IsVehicleCategory(type) ? type : sePKW, id, "IsDeleted = 1, picture = x'', IsParked = 0", {},
                      parked);
}

TWriteResult TOfferStore::RemoveDataEntry(const TDataEntry& entry, TParkedRows parked)
{
    // The second placeholder switches the parking test off: 1 makes the bracket true for every
    // row, 0 leaves only rows with `IsParked = 0`.
    if (entry.Type == seTruckBig || entry.Type == seTractor || entry.Type == seCamper)
        return ChangeRows(fDB, "DELETE FROM " + OfferTable(entry.Type).Name() + " WHERE id = ? AND (? OR IsParked = 0)",
                          {entry.ID, qint64{parked == TParkedRows::Included}});
    return IsVehicleCategory(entry.Type) ? RemoveDataEntry(entry.ID, entry.Type, parked) : TWriteResult();
}

// Touches `IsDeleted` alone. A car that `RemoveDataEntry` marked was unparked by it as well, so it
// comes back as an ordinary offer and not on the watch list.
TStatus TOfferStore::ResetParking()
{
    return ChangeRows(fDB, "UPDATE " + OfferTable(sePKW).Name() + " SET IsDeleted = 0").Status();
}

TStatus TOfferStore::DeleteOldData()
{
    TStatus status;
    for (const TSearchEntryType type : VehicleCategories) {
        // At noon on 10 May the limit is noon on 8 May for cars and noon on 26 April for the other
        // categories.
        const QString cutOff = HoursAgo(type == sePKW ? CarLifetime : OtherLifetime);
        // A failure does not stop the loop, so the remaining categories are still cleared. If
        // several fail, the last failure is the one reported.
        if (fDB.Exec("DELETE FROM " + OfferTable(type).Name() + " WHERE date < ? AND IsParked = 0", {cutOff}) < 0)
            status = fDB.LastFailure();
    }
    return status;
}

TResult<std::optional<TDataEntry>> TOfferStore::GetDataEntry(int id, TSearchEntryType type)
{
    // The last argument names columns to leave unread. A record from here lacks those values, so
    // it must not be taken for a full copy of the row.
    return FirstRecord(Select(type, "id = ?", {id}, {"pricehistory", "cmtreminder"}));
}

TResult<TDataEntries> TOfferStore::GetDataEntries(bool showDeleted)
{
    return Select(sePKW, showDeleted ? "IsParked = 0" : "IsParked = 0 AND IsDeleted = 0", {},
                  {"seid", "comments", "commentflags", "haschanged", "pricehistory", "cmtreminder"});
}

TResult<int> TOfferStore::GetDataEntriesCount(TSearchEntryType type)
{
    return CountRows(fDB, OfferTable(type).Name(), "IsParked = 0");
}

TResult<TDataEntries> TOfferStore::GetParkingEntries(TSearchEntryType type, int fromSeid)
{
    // A row without a marketplace only records that an offer was seen. The dates are read as days, so the order comes
    // from their stored texts.
    TResult<TDataEntries> entries = Select(type, "IsParked = 1 AND (? OR seid = ?) AND marketplace IS NOT NULL",
                                           {qint64{fromSeid == AllSearches}, fromSeid}, {"haschanged"}, "date");
    if (!entries)
        return entries;

    // Read once before the loop, so that all entries without a date get the same substitute. It
    // changes the answer only, not the stored rows.
    const QDateTime yesterday = fClock.Now().addDays(-1);
    for (TDataEntry& entry : *entries) {
        if (IsZeroDate(entry.LastUpdate))
            entry.LastUpdate = yesterday;
    }
    return entries;
}

// Collects the keys of all parked rows first, then drops each offer whose key is already in the
// set. Every offer that is kept adds its own key, which is what removes later duplicates in the
// same list.
TResult<TDataEntries> TOfferStore::WithoutParked(TDataEntries entries)
{
    if (entries.isEmpty())
        return entries;
    // The tables have no index, so each is read once. Stored rows keep the feed id they came with, so their vehicle
    // is told by their address as well.
    std::set<TVehicleKey> parked;
    for (const TSearchEntryType type : VehicleCategories) {
        TResultSet rows =
            fDB.GetResult("SELECT marketplace, IntID, url FROM " + OfferTable(type).Name() + " WHERE IsParked = 1");
        for (; !rows.Eof(); rows.Next()) {
            TDataEntry stored;
            stored.Type = type;
            stored.Marketplace = static_cast<TMarketplace>(rows.FieldAsInteger(0));
            stored.IntID = rows.FieldAsString(1);
            stored.URL = rows.FieldAsString(2);
            parked.insert(VehicleKey(stored));
        }
        // A failed read ends the loop just as the last row does. Without this test, parked
        // vehicles that were not read would pass as new ones.
        if (!rows)
            return fDB.LastFailure();
    }
    // A vehicle that comes twice among the offers is parked with its first offer.
    entries.removeIf([&parked](const TDataEntry& entry) { return !parked.insert(VehicleKey(entry)).second; });
    return entries;
}

// Unlike `WithoutParked`, this compares feed ids within one category and keeps duplicates among
// the offers themselves.
TResult<TDataEntries> TOfferStore::WithoutParkedFeedIDs(TDataEntries entries)
{
    std::set<std::pair<TSearchEntryType, QString>> parked;
    std::set<TSearchEntryType> types;
    for (const TDataEntry& entry : entries) {
        // The second test lets each category's table be read once, however many offers it has.
        // Types without a table are skipped, so their offers are always kept.
        if (!IsVehicleCategory(entry.Type) || !types.insert(entry.Type).second)
            continue;
        TResultSet rows = fDB.GetResult("SELECT IntID FROM " + OfferTable(entry.Type).Name() + " WHERE IsParked = 1");
        for (; !rows.Eof(); rows.Next())
            parked.emplace(entry.Type, rows.FieldAsString(0).trimmed());
        if (!rows)
            return fDB.LastFailure();
    }
    entries.removeIf([&parked](const TDataEntry& entry) {
        return parked.contains({entry.Type, entry.IntID.trimmed()});
    });
    return entries;
}

TResult<TDataEntries> TOfferStore::GetParkingEntriesPage(TSearchEntryType type, int skip, int count)
{
    const TResult<TDataEntries> entries = GetParkingEntries(type);
    // The whole list is read and sorted before it is cut: `skip` 20 and `count` 10 give the
    // entries at positions 20 to 29, and a `skip` past the end gives an empty page.
    return entries ? entries->mid(skip, count) : entries;
}

TResult<std::optional<TDataEntry>> TOfferStore::GetParkingEntry(int id)
{
    return FirstRecord(Select(sePKW, "id = ? AND IsParked = 1", {id}, {"haschanged"}));
}

TResult<int> TOfferStore::GetParkingEntriesCount(TSearchEntryType type)
{
    return CountRows(fDB, OfferTable(type).Name(), "IsParked = 1");
}

TResult<int> TOfferStore::GetStatAllCarsCount()
{
    // Both bounds are inclusive, and a date later than now is not counted. Parked and deleted cars
    // are, as no mark is tested.
    return CountRows(fDB, OfferTable(sePKW).Name(), "datetime(date) BETWEEN ? AND ?",
                     {HoursAgo(StatisticsSpan), HoursAgo(0h)});
}

TResult<TDataEntries> TOfferStore::Select(TSearchEntryType type, const QString& condition, const TSqlValues& values,
                                          const QStringList& unread, const char* newestFirstBy)
{
    if (!IsVehicleCategory(type))
        return TDataEntries();
    return OfferTable(type).Select(fDB, fLayout, "WHERE " + condition, values, unread, fClock.Now(), newestFirstBy);
}

TWriteResult TOfferStore::SetColumns(TSearchEntryType type, int id, const QString& assignments, TSqlValues values,
                                     TParkedRows parked)
{
    if (!IsVehicleCategory(type))
        return {};
    // The order of the values must follow the placeholders: first those of `assignments`, then the
    // id, then the parking switch. Parking row 7 thus binds 1, 7, 1. `assignments` becomes part of
    // the statement's text, so it must be fixed SQL with its data in `values`.
    values.emplace_back(qint64{id});
    values.emplace_back(qint64{parked == TParkedRows::Included});
    return ChangeRows(
        fDB, "UPDATE " + OfferTable(type).Name() + " SET " + assignments + " WHERE id = ? AND (? OR IsParked = 0)",
        values);
}

QString TOfferStore::HoursAgo(std::chrono::hours age) const
{
    return DateTimeToSql(fClock.Now().addSecs(-std::chrono::seconds(age).count()));
}
