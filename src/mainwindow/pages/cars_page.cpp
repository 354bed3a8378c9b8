/*
 * Ties the live lists to the signals of the data module: new offers mark the category menu, and a
 * notice or a notification can ask for the advanced delete or for one car. The count label is
 * renewed by the counters and by each change of the active list.
 */
#include "cars_page.h"

#include "mainwindow/commands/delete_commands.h"

TCarsPage::TCarsPage(const TWindowParts& parts)
    : TCategoryPage(parts, {pgCars, "car-front", "cars", CategoryButtons()}, "tbCBZoom", &TMainLists::Cars),
      fCounts(new QLabel)
{
    fCounts->setForegroundRole(QPalette::PlaceholderText);
    InfoBar().insertWidget(1, fCounts);

    TDMMain& dm = parts.DM;
    connect(&dm.Counters, &TVehicleCounters::Changed, this, &TCarsPage::UpdateVehicleCounter);
    connect(&dm.Intake, &TOfferIntake::ListGrew, this,
            [this](TSearchEntryType type) { fParts.Menu.Mark(pgCars, type); });
    connect(&dm.TooManyNotice, &TTooManyNotice::AdvancedDeleteRequested, this,
            [this] { AdvancedDelete(fParts, ActiveList(), false); });
    connect(&dm.Notifications, &TNotifications::ShowCarRequested, this, &TListPage::ShowRow);
}

void TCarsPage::ShowListState()
{
    TCategoryPage::ShowListState();
    // The count is that of the active list's category, so it has to follow a switch to another
    // list.
    UpdateVehicleCounter();
}

void TCarsPage::UpdateVehicleCounter()
{
    fCounts->setVisible(fParts.Properties().ShowVehicleCounter);
    fCounts->setText(fParts.DM.Counters.CategoryText(ActiveList().DataType()));
}
