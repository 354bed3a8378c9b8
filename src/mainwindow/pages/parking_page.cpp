#include "parking_page.h"

TParkingPage::TParkingPage(const TWindowParts& parts)
    : TCategoryPage(parts, {pgParking, "p-square", "parking", CategoryButtons()}, "tbPBZoom", &TMainLists::Parking),
      fFilterBox(new TVURFilterBox)
{
    // The roll-out filters by saved search too, so the dealer is not shown this row.
    QWidget* filterRow = NewFilterRow();
    static_cast<QBoxLayout*>(layout())->insertWidget(0, filterRow);
    filterRow->hide();

    connect(fFilterBox, &TVURFilterBox::OnFilterChange, this, &TParkingPage::Refilter);
    connect(&parts.DM.Notifications, &TNotifications::ShowParkingRequested, this, &TListPage::ShowRow);
}

void TParkingPage::Open(int button)
{
    TCategoryPage::Open(button);
    fParts.DM.Parking.Filter.PrepareFilterBox(*fFilterBox, ActiveList().DataType());
}

QWidget* TParkingPage::NewFilterRow()
{
    QLabel* label = fParts.Texts().BindText("parkingfilter", new QLabel);
    label->setBuddy(fFilterBox);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->addWidget(label);
    layout->addWidget(fFilterBox, 1);
    return row;
}

void TParkingPage::Refilter(TSearchEntryType type)
{
    fParts.DM.SavedLists.RestoreParking(type, this, [&dm = fParts.DM, type](const TStatus&) {
        TRowHandles rows = dm.Lists.Parking(type).Rows();
        rows.removeIf([&](const TRowHandle& row) { return dm.Parking.Filter.DoViewOnParkingplace(row->CarsData); });
        dm.Lists.Parking(type).DeleteNodes(rows);
    });
}
