/*
 * Builds the tool bars and menus of a page, or of a part of the frame, from the commands that
 * signed in. NewActions picks and sorts the entries of a place and hangs some of them below
 * others, and NewAction notes each command's action in fActions, through which Refresh updates it.
 * The target is fetched anew for each refresh and each trigger. Actions refer to commands by
 * address, so the TCommands must outlive them; its deque keeps those addresses when more are
 * added.
 */
#include "commands.h"

#include "resultlist/data_list.h"
#include "ui/icons.h"

namespace {

// Orders 310 and 312 both give group 3 and stand together, while 210 gives group 2 and is set
// apart by a separator.
constexpr int GroupSize = 100;

using TEntry = std::pair<const TCommand*, const TCommandPlace*>;

std::vector<TEntry> EntriesOf(const TCommands& commands, TPlace wanted, TPageKinds pages)
{
    std::vector<TEntry> entries;
    for (const TCommand& command : commands.All()) {
        for (const TCommandPlace& place : command.Places) {
            // The command, its place and the asking page must have a page in common, so a place
            // cannot add a page that its command lacks.
            if (place.Place == wanted && (command.Pages & place.Pages & pages))
                entries.emplace_back(&command, &place);
        }
    }
    // Stable, so that entries of equal order stay in the order in which they signed in.
    std::ranges::stable_sort(entries, {}, [](const TEntry& entry) { return entry.second->Order; });
    return entries;
}

} // namespace

bool IsCarList(const TCommandTarget& target)
{
    return target.List->DataType() == sePKW;
}

TCommandActions::TCommandActions(const TCommands& commands, const TTranslationHandling& translation, QWidget& owner)
    : TCommandActions(commands, translation, owner, AllPages, [] { return TCommandTarget(); })
{
}

TCommandActions::TCommandActions(const TCommands& commands, const TTranslationHandling& translation, QWidget& owner,
                                 TPageKinds pages, TTargetSource target)
    : fCommands(commands), fTranslation(translation), fOwner(owner), fPages(pages), fTarget(std::move(target))
{
}

QList<QAction*> TCommandActions::NewActions(TPlace place)
{
    QList<QAction*> actions;
    QHash<QByteArray, QAction*> byCaption;
    int group = 0;
    const auto append = [&](QAction* action, int order) {
        // The exchange stores the new group and yields the old one. The first entry gets no
        // separator, as the list is still empty.
        if (std::exchange(group, order / GroupSize) != order / GroupSize && !actions.isEmpty()) {
            actions << new QAction(this);
            actions.last()->setSeparator(true);
        }
        actions << action;
    };

    for (const auto& [command, entry] : EntriesOf(fCommands, place, fPages)) {
        QAction* action = NewAction(*command, *entry);
        if (!entry->Within) {
            append(action, entry->Order);
            if (const auto* key = std::get_if<const char*>(&entry->Caption))
                byCaption[*key] = action;
            continue;
        }
        // A holder missing so far is made here. It stands where its first entry would, takes its
        // text from that entry's section, and is not in fActions, so Refresh leaves it alone.
        QAction*& holder = byCaption[entry->Within];
        if (!holder) {
            holder = TFormTexts(fTranslation, command->Section).BindText(entry->Within, new QAction(this));
            append(holder, entry->Order);
        }
        SubMenu(*holder).addAction(action);
    }
    Refresh();
    return actions;
}

QMenu* TCommandActions::NewMenu(TPlace place)
{
    QMenu* menu = NewEmptyMenu();
    menu->addActions(NewActions(place));
    return menu;
}

void TCommandActions::ConnectRowButtons(TVURDataList& list)
{
    for (const TCommand& command : fCommands.All()) {
        if (!command.RowButton || !(command.Pages & fPages))
            continue;
        connect(&list, command.RowButton, this, [this, &command, &list](const TRowHandle& row) {
            // The list and row come from the signal, as the clicked row need not be the selected
            // one. An empty row is dropped even for a command without NeedsRow.
            if (const TCommandTarget target = {fTarget().Page, &list, row}; row && command.Accepts(target))
                command.Run(target);
        });
    }
}

void TCommandActions::Refresh()
{
    const TCommandTarget target = fTarget();
    for (const auto& [action, command] : fActions) {
        // IsChecked is asked only for an accepted target, but IsVisible for every one, so it must
        // cope with an empty row.
        const bool isEnabled = command->Accepts(target);
        action->setEnabled(isEnabled);
        if (command->IsVisible)
            action->setVisible(command->IsVisible(target));
        if (command->IsChecked)
            action->setChecked(isEnabled && command->IsChecked(target));
    }
}

QAction* TCommandActions::NewAction(const TCommand& command, const TCommandPlace& place)
{
    const TFormTexts texts(fTranslation, command.Section);
    QAction* action = texts.BindText(place.Caption, new QAction(this));
    if (command.Hint)
        texts.BindToolTip(*command.Hint, action);
    if (command.Icon)
        action->setIcon(Icon(command.Icon));
    action->setCheckable(command.IsChecked != nullptr);
    fActions.emplace_back(action, &command);

    if (command.Run) {
        connect(action, &QAction::triggered, this, [this, &command] {
            // The row may have gone while the menu was open.
            if (const TCommandTarget target = fTarget(); command.Accepts(target))
                command.Run(target);
            // Also needed when the command was refused: Qt has already toggled a checkable action
            // by now, and this restores its true state.
            Refresh();
        });
        // Tells OnlyHoldsMenu that the action does something itself, even if it gets a drop-down
        // too.
        action->setData(true);
    }
    return action;
}

QMenu* TCommandActions::NewEmptyMenu()
{
    auto* menu = new QMenu(&fOwner);
    connect(menu, &QMenu::aboutToShow, this, &TCommandActions::Refresh);
    return menu;
}

QMenu& TCommandActions::SubMenu(QAction& holder)
{
    if (!holder.menu())
        holder.setMenu(NewEmptyMenu());
    return *holder.menu();
}

bool OnlyHoldsMenu(const QAction& action)
{
    return action.menu() && !action.data().toBool();
}
