#include "vehicle_removal.h"

#include "db/file_cache.h"

namespace {

TRowHandles RowsOfAge(const TVURDataList& list, TAgeRange ages, const QDateTime& now)
{
    TRowHandles rows = list.Rows();
    rows.removeIf([&](const TRowHandle& row) {
        const std::chrono::milliseconds span(std::abs(row->CarsData.Date.msecsTo(now)));
        const auto age = std::chrono::floor<std::chrono::minutes>(span);
        return age < ages.From || age > ages.To;
    });
    return rows;
}

} // namespace

TVehicleRemoval::TVehicleRemoval(const TRunParts& parts, const TMainLists& lists, TVURFileCache& cache)
    : fParts(parts), fLists(lists), fCache(cache)
{
}

void TVehicleRemoval::DeleteAllCars(TVURDataList& list, TAgeRange ages)
{
    const TRowHandles rows = RowsOfAge(list, ages, fParts.Clock.Now());
    const TSearchEntryType type = list.DataType();
    if (rows.isEmpty())
        return;

    if (IsVehicleCategory(type) && &list == &fLists.Parking(type)) {
        if (const TStatus status = RemoveStored(rows, type); !status) {
            emit WriteFailed(status.Error().Message);
            return;
        }
        for (const TRowHandle& row : rows)
            fCache.RemoveFromCache(PictureCacheName(row->CarsData.IntID));
    } else if (IsVehicleCategory(type) && type != sePKW) {
        // Unparked rows go with the clean-up anyway, marked or not.
        std::ignore = RemoveStored(rows, type);
    }
    list.DeleteNodes(rows);
}

void TVehicleRemoval::DeleteInAllLists(TAgeRange ages)
{
    for (const TSearchEntryType type : VehicleCategories)
        DeleteAllCars(fLists.Cars(type), ages);
}

TStatus TVehicleRemoval::RemoveStored(const TRowHandles& rows, TSearchEntryType type)
{
    // A statement that fails makes the transaction fail by itself.
    return fParts.DB.Transaction([&] {
        for (const TRowHandle& row : rows)
            fParts.DB.Offers.RemoveDataEntry(row->CarsData.ID, type);
        return TStatus();
    });
}
