/*
 * Builds the commands of the saved-search page and carries out what they start. The constructor
 * registers them in four groups; their closures hold `this`, so the object has to live as long as
 * the commands can run. Masks report back through callbacks: a new search goes through Added,
 * which reloads its category, while an edited one is written into its existing row. Masks for new
 * and edited searches open from the callback of the wait window, not directly from the command.
 */
#include "search_commands.h"

#include "mainwindow/commands/commands.h"
#include "mainwindow/commands/wait_forms.h"
#include "mainwindow/window_parts.h"
#include "resultlist/data_list.h"
#include "ui/gui_utils.h"

namespace {

using enum TPlace;

/// How long the feed is given to take them all after "Alle löschen".
constexpr auto FeedTakesDeleteAll = 1000ms;

// Indexed by TSearchEntryType, so the order has to follow that enum. A shifted entry would open
// the mask of another category than its caption promises.
constexpr TPerCategory<const char*> NewCaptions = {"newpkw",     "newtumbril", "newtrucksmall", "newtruckbig",
                                                   "newtrailer", "newtractor", "newcamper",     "newbike"};

// One entry yields three commands in AddSwitches: the toggle for a single row, and the pair that
// sets the switch for the whole list.
struct TSwitchCommands
{
    TSearchSwitch Switch;
    TCommand::TRowSignal RowButton;
    /// Where its "all on" and "all off" stand in the context menu.
    int Order;
    // Null where the pair belongs to no submenu, as for Active.
    const char* SubMenu;
};

constexpr TSwitchCommands Switches[] = {
    {TSearchSwitch::Active, &TVURDataList::OnActiveClick, 210, nullptr},
    {TSearchSwitch::AppNotify, &TVURDataList::OnAppNotifyClick, 300, "appnotify"},
    {TSearchSwitch::EMailNotify, &TVURDataList::OnEMailNotifyClick, 310, "mailnotify"},
    {TSearchSwitch::DirectCall, &TVURDataList::OnDirectCallClick, 320, "directcall"},
};

} // namespace

// Put together anew for each mask, so the values are those of the moment it opens. The failure
// handler refers to `parts.DM`, which has to outlive the mask.
TMaskServices MaskServices(const TWindowParts& parts)
{
    return {parts.Translation(),
            parts.DM.Parts.DB,
            parts.ValueLists,
            parts.Clock(),
            parts.Desktop(),
            parts.Servers().Website,
            parts.DM.Parts.Folders.DealersFiles,
            [&dm = parts.DM](const TError& failure) { return dm.DatabaseFailure(failure); }};
}

void WhileFeedTakes(const TWindowParts& parts, std::chrono::milliseconds shown, std::function<void()> then)
{
    ShowWaitForm(parts, parts.Translation().GetMSG(Msg::SearchesTaken), true, shown, std::move(then));
}

TSearchCommands::TSearchCommands(const TWindowParts& parts) : fParts(parts), fSearches(parts.DM.Searches)
{
    AddEditing();
    AddSwitches();
    AddDeleting();
    AddExchange();
}

// The feed is told even if the reload fails: the search is already stored, and only the list on
// the screen lags behind. The error is shown after that, so the message does not hold up the feed.
void TSearchCommands::Added(TSearchEntryType type)
{
    const TStatus reloaded = fSearches.Reload(type);
    fSearches.Stored(type);
    if (!reloaded) {
        TGUIUtils::ShowError(&fParts.Window, fParts.Translation().GetMSG(Msg::SearchesNotRead) + "\n\n" +
                                                 fParts.DM.DatabaseFailure(reloaded.Error()));
    }
}

void TSearchCommands::AddEditing()
{
    // Has no `Run`: it is the entry "new", which the commands of the loop below name as their
    // submenu.
    fParts.Commands.Add({
        .Icon = "plus-lg",
        .Hint = THint{48},
        .Pages = pgMasks,
        .Places = {{ToolBar, 100, "new"}, {ContextMenu, 100, "new"}},
    });
    for (const TSearchEntryType type : VehicleCategories) {
        fParts.Commands.Add({
            .Pages = pgMasks,
            .Places = {{ToolBar, 101, NewCaptions[type], "new"}, {ContextMenu, 101, NewCaptions[type], "new"}},
            .Run =
                [this, type](auto&) {
                    // The 150 ms count from the painting of the wait window, or from 250 ms after
                    // its creation if it is never painted. The mask thus opens about 400 ms after
                    // the click at the latest.
                    WhileFeedTakes(fParts, FeedTakesChange, [this, type] {
                        ShowNewMask(&fParts.Window, MaskServices(fParts), type, OnAdded());
                    });
                },
        });
    }
    fParts.Commands.Add({
        .Icon = "files",
        .Pages = pgMasks,
        .Places = {{ContextMenu, 110, "newfromtemplate"}},
        .NeedsRow = true,
        .IsEnabled = IsCarList,
        .Run = [this](const TCommandTarget& target) { NewFromTemplate(target.Row->SearchesData); },
    });
    fParts.Commands.Add({
        .Icon = "pencil",
        .Hint = THint{49},
        .Pages = pgMasks,
        .Places = {{ToolBar, 120, "edit"}, {ContextMenu, 120, "edit"}},
        .NeedsRow = true,
        .Run = [this](const TCommandTarget& target) { Edit(target.Row); },
    });
}

void TSearchCommands::AddSwitches()
{
    for (const TSwitchCommands& entry : Switches) {
        const TSearchSwitch which = entry.Switch;
        TCommand toggle = {
            .Pages = pgMasks,
            .RowButton = entry.RowButton,
            .NeedsRow = true,
            .Run = [this, which](const TCommandTarget& target) { fSearches.Toggle(target.Row, which); },
        };
        // Active can be toggled from the menu too; for a single row the other switches have only
        // their row button.
        if (which == TSearchSwitch::Active)
            toggle.Places = {{ContextMenu, 200, "toggleactive"}};
        fParts.Commands.Add(std::move(toggle));

        // Both commands get the same order, so "allon" and "alloff" stand together. They go by the
        // category of the list and not by a row, so none has to be selected.
        for (const bool isOn : {true, false}) {
            fParts.Commands.Add({
                .Pages = pgMasks,
                .Places = {{ContextMenu, entry.Order, isOn ? "allon" : "alloff", entry.SubMenu}},
                .Run = [=, this](auto& target) { fSearches.SetSwitchOfAll(target.List->DataType(), which, isOn); },
            });
        }
    }
}

void TSearchCommands::AddDeleting()
{
    fParts.Commands.Add({
        .Icon = "trash",
        .Hint = THint{50},
        .Pages = pgMasks,
        .Places = {{ToolBar, 200, "delete"}, {ContextMenu, 500, "delete"}},
        .NeedsRow = true,
        .Run = [this](const TCommandTarget& target) { Delete(Msg::DeleteSearch, {target.Row}); },
    });
    fParts.Commands.Add({
        .Icon = "x-octagon",
        .Hint = THint{51},
        .Pages = pgMasks,
        .Places = {{ToolBar, 210, "deleteallbutton"}, {ContextMenu, 510, "deleteall"}},
        .Run =
            [this](const TCommandTarget& target) {
                // Even an empty list shows the feed taking all searches anew.
                Delete(Msg::DeleteAllSearches, target.List->Rows(),
                       [this] { WhileFeedTakes(fParts, FeedTakesDeleteAll); });
            },
    });
}

void TSearchCommands::AddExchange()
{
    // The imported ids are not needed, because Added reads the whole category anew. It can be
    // fixed to sePKW, as the import is enabled only under IsCarList.
    const auto onImported = [this](const QList<int>&) {
        Added(sePKW);
        WhileFeedTakes(fParts, FeedTakesChange);
    };
    fParts.Commands.Add({
        .Icon = "box-arrow-in-down",
        .Hint = THint{61},
        .Pages = pgMasks,
        .Places = {{ToolBar, 300, "import"}},
        .IsEnabled = IsCarList,
        .Run = [this, onImported](auto&) { ShowSearchImport(&fParts.Window, MaskServices(fParts), onImported); },
    });
    fParts.Commands.Add({
        .Icon = "box-arrow-up",
        .Hint = THint{62},
        .Pages = pgMasks,
        .Places = {{ToolBar, 310, "export"}},
        .IsEnabled = IsCarList,
        .Run = [this](auto&) { ShowSearchExport(&fParts.Window, MaskServices(fParts)); },
    });
}

// An empty `stored` means that the mask closed without storing a search; then there is nothing to
// reload or to tell the feed.
TOnMaskClosed TSearchCommands::OnAdded()
{
    return [this](const std::optional<TSearchEntry>& stored) {
        if (stored)
            Added(stored->Type);
    };
}

// Takes the search by value, so that renaming it leaves the row it came from untouched. The mask
// ends in OnAdded, as for a new search, and not in the row update of Edit.
void TSearchCommands::NewFromTemplate(TSearchEntry search)
{
    // Not translated: a copy has this name in every language.
    search.Name = "KOPIE";
    WhileFeedTakes(fParts, FeedTakesChange,
                   [this, search] { ShowEditMask(&fParts.Window, MaskServices(fParts), search, true, OnAdded()); });
}

// The row can vanish while the wait window or the mask is open, so the handle is tested at both
// points. If it is gone before the mask opens, nothing opens.
void TSearchCommands::Edit(const TRowHandle& row)
{
    const auto onClosed = [this, row](const std::optional<TSearchEntry>& stored) {
        if (!stored)
            return;
        if (row)
            row->DataList->UpdateSearch(row, [&](TSearchEntry& search) { search = *stored; });
        // Also reached without a row: the search has been stored all the same, and the feed has to
        // learn of it.
        fSearches.Stored(stored->Type);
    };
    WhileFeedTakes(fParts, FeedTakesChange, [this, row, onClosed] {
        if (row)
            ShowEditMask(&fParts.Window, MaskServices(fParts), row->SearchesData, false, onClosed);
    });
}

// `rows` is copied before the question is answered, so the answer applies to the rows of the
// moment the command ran. `then` comes after the removal and only on yes; it is tested because
// calling an empty std::function throws.
void TSearchCommands::Delete(Msg question, const TRowHandles& rows, std::function<void()> then)
{
    TGUIUtils::Confirm(&fParts.Window, fParts.Translation().GetMSG(question), [this, rows, then = std::move(then)] {
        fSearches.Remove(rows);
        if (then)
            then();
    });
}
