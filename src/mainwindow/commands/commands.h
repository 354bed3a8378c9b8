#pragma once

#include "mainwindow/page_kind.h"
#include "resultlist/list_row.h"
#include "ui/form_texts.h"

#include <deque>

class QAction;
class QMenu;
class TListPage;

/// What a command works on. All of it is empty for the places of the frame.
struct TCommandTarget
{
    TListPage* Page = nullptr;
    /// The list that the page shows.
    TVURDataList* List = nullptr;
    /// The selected row, or the one whose button was clicked.
    TRowHandle Row;

    /// Only while there is a row.
    const TDataEntry& Offer() const { return Row->CarsData; }
};

bool IsCarList(const TCommandTarget& target);

enum class TPlace {
    // Of the frame.
    TopBar,
    TrayMenu,
    // Of a page with lists.
    ToolBar,
    ContextMenu,
    ViewMenu,
};

/// One appearance of a command.
struct TCommandPlace
{
    TPlace Place;
    /// Entries stand in rising order, with a separator wherever the hundreds change.
    int Order;
    TTextKey Caption;
    /// The caption of the submenu or drop-down that holds it. That is the entry of this caption if there is one before.
    const char* Within = nullptr;
    /// Narrows the command's pages down for this place.
    TPageKinds Pages = AllPages;
};

/// Something that the dealer can ask for, and where it is offered.
struct TCommand
{
    using TRowSignal = void (TVURDataList::*)(const TRowHandle&);
    using TTest = std::function<bool(const TCommandTarget&)>;

    const char* Icon = nullptr;
    /// The section of the language files that holds the captions.
    const char* Section = "frmmain";
    std::optional<THint> Hint;
    TPageKinds Pages = AllPages;
    std::vector<TCommandPlace> Places;
    /// The signal of a row's button or hot key that also runs it.
    TRowSignal RowButton = nullptr;
    bool NeedsRow = false;
    TTest IsEnabled;
    /// Hides its entries while it answers false.
    TTest IsVisible;
    /// Makes it an entry with a check mark.
    TTest IsChecked;
    /// Empty for an entry that only holds others.
    std::function<void(const TCommandTarget&)> Run;

    bool Accepts(const TCommandTarget& target) const
    {
        return (!NeedsRow || target.Row) && (!IsEnabled || IsEnabled(target));
    }
};

/// All commands of the main window. They sign in before it starts.
class TCommands
{
public:
    void Add(TCommand command) { fCommands.push_back(std::move(command)); }
    const std::deque<TCommand>& All() const { return fCommands; }

private:
    std::deque<TCommand> fCommands;
};

/// The actions through which one page, or one part of the frame, offers the commands. Lives on the UI thread.
class TCommandActions final : public QObject
{
    Q_OBJECT

public:
    using TTargetSource = std::function<TCommandTarget()>;

    /// For a part of the frame.
    TCommandActions(const TCommands& commands, const TTranslationHandling& translation, QWidget& owner);
    TCommandActions(const TCommands& commands, const TTranslationHandling& translation, QWidget& owner,
                    TPageKinds pages, TTargetSource target);

    /// The entries of a place in their order, with separators and submenus.
    QList<QAction*> NewActions(TPlace place);
    QMenu* NewMenu(TPlace place);
    void ConnectRowButtons(TVURDataList& list);

    /// Enables and checks the actions for the target as it is now. Menus do that by themselves when they open.
    void Refresh();

private:
    QAction* NewAction(const TCommand& command, const TCommandPlace& place);
    QMenu* NewEmptyMenu();
    QMenu& SubMenu(QAction& holder);

    const TCommands& fCommands;
    const TTranslationHandling& fTranslation;
    QWidget& fOwner;
    const TPageKinds fPages;
    const TTargetSource fTarget;
    std::vector<std::pair<QAction*, const TCommand*>> fActions;
};

/// Whether an action of `TCommandActions` has a drop-down, and does nothing but open it.
bool OnlyHoldsMenu(const QAction& action);
