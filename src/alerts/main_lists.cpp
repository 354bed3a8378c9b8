#include "main_lists.h"

namespace {

int CountRows(IMainWindow& window, TVURDataList& (IMainWindow::*list)(TSearchEntryType))
{
    int count = 0;
    for (const TSearchEntryType type : VehicleCategories)
        count += (window.*list)(type).Count();
    return count;
}

} // namespace

bool TMainLists::IsWindowShown() const
{
    return fWindow && Window()->isVisible() && !Window()->isMinimized();
}

int TMainLists::GetCurrentCarsCount() const
{
    return CountRows(*fWindow, &IMainWindow::CarsList);
}

int TMainLists::GetCurrentParkingCount() const
{
    return CountRows(*fWindow, &IMainWindow::ParkingList);
}

bool TMainLists::IsParked(const TDataEntry& offer) const
{
    const TRowHandle row = offer.ID != 0 ? Parking(offer.Type).FindNodeByID(offer.ID) : TRowHandle();
    return row && row->CarsData.IntID == offer.IntID;
}
