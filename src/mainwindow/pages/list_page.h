#pragma once

#include "mainwindow/commands/commands.h"
#include "mainwindow/pages/page.h"
#include "resultlist/data_list.h"

class QStackedWidget;
class QToolBar;

/// A page that shows one of its lists at a time, and offers the commands for its kind in a toolbar, a context menu and
/// the rows' buttons. It begins without a layout: a subclass places `ToolBar` and `ListStack`.
class TListPage : public TPage
{
    Q_OBJECT

public:
    TListPage(const TWindowParts& parts, TMenuPanel panel);

    void PlaceCommands() override;
    /// Shows the list that was added for that button.
    void Open(int button) override;

    /// The list that is shown, or was shown last.
    TVURDataList& ActiveList() const;
    /// Opens the page with that button's list, and selects the row if it is still there.
    void ShowRow(int button, const TRowHandle& row);

protected:
    /// Takes over the list for the next button of the panel.
    virtual void AddList(TVURDataList& list);
    /// Shows the state of the active list. Called when it comes to the front, and when its rows or selection change.
    virtual void ShowListState() { fActions.Refresh(); }

    QToolBar& ToolBar() const { return *fToolBar; }
    QStackedWidget& ListStack() const { return *fLists; }
    TCommandActions& Actions() { return fActions; }

private:
    TVURDataList& ListAt(int index) const;

    QToolBar* const fToolBar;
    QStackedWidget* const fLists;
    TCommandActions fActions;
};
