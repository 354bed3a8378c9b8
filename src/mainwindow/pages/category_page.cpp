/*
 * Builds a list for each vehicle category and keeps the roll-out, the view button and the filter
 * notice in step with the active one. Open hands that list to the options; afterwards the options
 * report changed filters, and ShowListState follows changes of the list itself.
 */
#include "category_page.h"

#include "mainwindow/pages/roll_out.h"
#include "ui/icons.h"

#include <QToolBar>

TCategoryPage::TCategoryPage(const TWindowParts& parts, TMenuPanel panel, const QString& zoomSection, TListSource lists)
    : TResultPage(parts, std::move(panel), zoomSection),
      fOptions(new TListOptions(parts, Kind() == pgCars)),
      fViewMode(new QAction(this)),
      fFilterNotice(parts.Texts().BindText("filteractive", new QLabel(this)))
{
    // The order of adding is the index in the stack, and so the button number that opens the list.
    for (const TSearchEntryType type : VehicleCategories)
        AddList((parts.DM.Lists.*lists)(type));

    ListRow().insertWidget(0, new TRollOut(parts.Texts(), "extras", fOptions));

    QFont bold = fFilterNotice->font();
    bold.setBold(true);
    fFilterNotice->setFont(bold);
    fFilterNotice->setForegroundRole(QPalette::Link);
    InfoBar().addStretch();
    InfoBar().addWidget(fFilterNotice);
    connect(fOptions, &TListOptions::FilterChanged, this, &TCategoryPage::ShowFilterNotice);
}

void TCategoryPage::PlaceCommands()
{
    TResultPage::PlaceCommands();
    ToolBar().addSeparator();
    fViewMode->setMenu(Actions().NewMenu(TPlace::ViewMenu));
    ToolBar().addAction(fViewMode);
    // The tool bar makes the button when it takes the action, so the popup mode can only be set
    // after addAction.
    static_cast<QToolButton*>(ToolBar().widgetForAction(fViewMode))->setPopupMode(QToolButton::InstantPopup);
}

void TCategoryPage::Open(int button)
{
    TResultPage::Open(button);
    // Comes after the base class has switched lists; before that, ActiveList would still be the
    // previous one.
    fOptions->SetList(ActiveList());
    ShowFilterNotice();
}

void TCategoryPage::SwitchViewMode(TViewMode mode)
{
    ActiveList().SetViewMode(mode);
    ShowListState();
}

void TCategoryPage::ShowListState()
{
    TResultPage::ShowListState();
    const bool showsCards = ActiveList().ViewMode() == vmVUR;
    const QString caption = fParts.Translation().GetMSG(showsCards ? Msg::ViewCards : Msg::ViewTable);
    // This runs for every new offer, and an icon is never the same as the one before.
    if (caption != fViewMode->text()) {
        fViewMode->setText(caption);
        fViewMode->setIcon(showsCards ? Icon("view-stacked") : Icon("table"));
    }
}

void TCategoryPage::ShowFilterNotice()
{
    fFilterNotice->setVisible(ActiveList().Filter().IsActive());
}
