/*
 * Holds a tool bar and a stack of lists, of which the one in front is the active list that
 * commands work on. AddList must have run for each list before PlaceCommands, which connects the
 * lists it finds. ShowListState runs on opening and when the active list or its selection changes.
 */
#include "list_page.h"

#include "mainwindow/browser/browser_panel.h"

#include <QStackedWidget>
#include <QToolBar>

TListPage::TListPage(const TWindowParts& parts, TMenuPanel panel)
    : TPage(parts, std::move(panel)),
      fToolBar(new QToolBar(this)),
      fLists(new QStackedWidget(this)),
      fActions(parts.Commands, parts.Translation(), *this, Kind(), [this] {
          // Worked out at each call, so that a command gets the list and row of that moment;
          // during construction the stack is still empty.
          return TCommandTarget{this, &ActiveList(), ActiveList().SelectedItem()};
      })
{
    fToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fToolBar->setIconSize({16, 16});
    fToolBar->setMinimumHeight(ToolBarHeight);
    fLists->setFrameShape(QFrame::StyledPanel);
}

void TListPage::PlaceCommands()
{
    for (QAction* action : fActions.NewActions(TPlace::ToolBar)) {
        fToolBar->addAction(action);
        if (OnlyHoldsMenu(*action))
            static_cast<QToolButton*>(fToolBar->widgetForAction(action))->setPopupMode(QToolButton::InstantPopup);
    }

    QMenu* menu = fActions.NewMenu(TPlace::ContextMenu);
    for (int index = 0; index < fLists->count(); ++index) {
        fActions.ConnectRowButtons(ListAt(index));
        connect(&ListAt(index), &TVURDataList::OnContextMenu, menu, [menu](const TRowHandle&, const QPoint& position) {
            if (!menu->isEmpty())
                menu->popup(position);
        });
    }
}

void TListPage::Open(int button)
{
    fLists->setCurrentIndex(button);
    ActiveList().setFocus();
    ShowListState();
}

TVURDataList& TListPage::ActiveList() const
{
    return ListAt(fLists->currentIndex());
}

void TListPage::ShowRow(int button, const TRowHandle& row)
{
    // The menu goes first, since ActiveList must already be the list that holds the row.
    fParts.Menu.Open(Kind(), button);
    ActiveList().SelectNode(row);
}

void TListPage::AddList(TVURDataList& list)
{
    fLists->addWidget(&list);
    const auto follow = [this, &list] {
        // Lists in the background change too, and must not refresh what belongs to the active one.
        if (&list == &ActiveList())
            ShowListState();
    };
    connect(&list, &TVURDataList::OnListChanged, this, follow);
    connect(&list, &TVURDataList::OnSelectionChanged, this, follow);
}

TVURDataList& TListPage::ListAt(int index) const
{
    // The cast relies on AddList, which puts data lists into the stack; the index must be that of
    // an added list.
    return *static_cast<TVURDataList*>(fLists->widget(index));
}
