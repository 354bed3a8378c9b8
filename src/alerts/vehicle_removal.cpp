#include "vehicle_removal.h"

#include "alerts/offer_recorder.h"
#include "db/file_cache.h"

namespace {

TRowHandles RowsOfAge(const TVURDataList& list, TAgeRange ages, const QDateTime& now)
{
    TRowHandles rows = list.Rows();
    // Each step from local time costs a look at the time zone.
    if (ages.From == TAgeRange().From && ages.To == TAgeRange().To)
        return rows;
    rows.removeIf([ages, utcNow = now.toUTC()](const TRowHandle& row) {
        const std::chrono::milliseconds span(std::abs(row->CarsData.Date.msecsTo(utcNow)));
        const auto age = std::chrono::floor<std::chrono::minutes>(span);
        return age < ages.From || age > ages.To;
    });
    return rows;
}

} // namespace

TWriteResult RemoveStoredRow(TOfferStore& offers, const TDataEntry& offer, TStoredRow storedRow, TParkedRows parked)
{
    return storedRow == TStoredRow::Removed ? offers.RemoveDataEntry(offer, parked)
                                            : offers.RemoveDataEntry(offer.ID, offer.Type, parked);
}

TVehicleRemoval::TVehicleRemoval(const TRunParts& parts, const TMainLists& lists, TVURFileCache& cache,
                                 TOfferRecorder& recorder)
    : fParts(parts), fLists(lists), fCache(cache), fRecorder(recorder)
{
}

void TVehicleRemoval::DeleteRows(TVURDataList& list, const TRowHandles& rows, TStoredRow storedRow)
{
    const TSearchEntryType type = list.DataType();
    if (rows.isEmpty())
        return;

    if (IsVehicleCategory(type) && &list == &fLists.Parking(type)) {
        if (const TStatus status = RemoveStored(rows, storedRow, TParkedRows::Included); !status) {
            emit WriteFailed(status.Error());
            return;
        }
        for (const TRowHandle& row : rows)
            fCache.RemoveFromCache(PictureCacheName(row->CarsData.IntID));
    } else if (IsVehicleCategory(type) && &list == &fLists.Cars(type) &&
               (type != sePKW || storedRow == TStoredRow::Removed)) {
        // A list that was saved earlier may name rows that are parked by now, which the watch list may not show: the
        // file alone tells, and spares them.
        const TRowHandles unparked = fRecorder.RemoveWhenRecorded(rows, storedRow);
        // They leave the list even when this fails, as unparked rows go with the clean-up anyway.
        if (const TStatus status = RemoveStored(unparked, storedRow, TParkedRows::Spared); !status)
            emit WriteFailed(status.Error());
    }
    list.DeleteNodes(rows);
}

void TVehicleRemoval::DeleteUnavailable(TVURDataList& list)
{
    TRowHandles rows = list.Rows();
    rows.removeIf([](const TRowHandle& row) { return !row->CarsData.IsDeleted; });
    DeleteRows(list, rows, TStoredRow::Removed);
}

void TVehicleRemoval::DeleteAllCars(TVURDataList& list, TAgeRange ages)
{
    DeleteRows(list, RowsOfAge(list, ages, fParts.Clock.Now()), TStoredRow::Marked);
}

void TVehicleRemoval::DeleteInAllLists(TAgeRange ages)
{
    // This also runs unasked, and a mark that is not stored is not worth a message for each list.
    const QSignalBlocker quiet(this);
    for (const TSearchEntryType type : VehicleCategories)
        DeleteAllCars(fLists.Cars(type), ages);
}

TStatus TVehicleRemoval::RemoveStored(const TRowHandles& rows, TStoredRow storedRow, TParkedRows parked)
{
    // Rows whose feed ids wait are removed by the recorder, and nothing must wait for a lock on their behalf.
    if (rows.isEmpty())
        return {};
    // A statement that fails makes the transaction fail by itself.
    return fParts.DB.Transaction([&] {
        for (const TRowHandle& row : rows)
            RemoveStoredRow(fParts.DB.Offers, row->CarsData, storedRow, parked);
        return TStatus();
    });
}
