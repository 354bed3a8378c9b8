#include "cars_page.h"

#include "ui/gui_utils.h"

TCarsPage::TCarsPage(const TWindowParts& parts)
    : TCategoryPage(parts, {pgCars, "car-front", "cars", CategoryButtons()}, "tbCBZoom", &TMainLists::Cars),
      fCounts(new QLabel)
{
    fCounts->setForegroundRole(QPalette::PlaceholderText);
    InfoBar().insertWidget(1, fCounts);

    TDMMain& dm = parts.DM;
    for (const TSearchEntryType type : VehicleCategories) {
        connect(&dm.Lists.Cars(type), &TVURDataList::OnRemoveClick, this,
                [this, type](int id) { MarkRemoved(type, id); });
    }
    connect(&dm.Counters, &TVehicleCounters::Changed, this, &TCarsPage::UpdateVehicleCounter);
    connect(&dm.Intake, &TOfferIntake::ListGrew, this,
            [this](TSearchEntryType type) { fParts.Menu.Mark(pgCars, type); });
    connect(&dm.Notifications, &TNotifications::ShowCarRequested, this, &TListPage::ShowRow);
}

void TCarsPage::ShowListState()
{
    TCategoryPage::ShowListState();
    UpdateVehicleCounter();
}

void TCarsPage::UpdateVehicleCounter()
{
    fCounts->setVisible(fParts.Properties().ShowVehicleCounter);
    fCounts->setText(fParts.DM.Counters.CategoryText(ActiveList().DataType()));
}

void TCarsPage::MarkRemoved(TSearchEntryType type, int id)
{
    if (type == sePKW)
        return;
    if (const TWriteResult written = fParts.DM.Parts.DB.Offers.RemoveDataEntry(id, type); written.Failed()) {
        TGUIUtils::ShowError(this, fParts.Translation().GetMSG(Msg::CouldNotSave) + "\n\n" +
                                       written.Status().Error().Message);
    }
}
