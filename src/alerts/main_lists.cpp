/*
 * Counts the rows of the main window's live and parking lists and finds a listed offer by its feed
 * id. Everything goes through the attached window, and only the window check and the search allow
 * for there being none.
 */
#include "main_lists.h"

namespace {

// The member pointer picks the list, so one loop sums either kind over every vehicle category.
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

// Dereferences `fWindow` unchecked, as the cars count does, so a window must be attached.
int TMainLists::GetCurrentParkingCount() const
{
    return CountRows(*fWindow, &IMainWindow::ParkingList);
}

TRowHandle TMainLists::FindListed(TSearchEntryType type, const QString& intId) const
{
    return IsAttached() && IsVehicleCategory(type) && !intId.isEmpty() ? Cars(type).FindNodeByIntID(intId)
                                                                       : TRowHandle();
}
