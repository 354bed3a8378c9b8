/*
 * Signs in the commands that remove vehicles from the list shown; all of them end in
 * parts.DM.Removal. Deleting everything or the unavailable vehicles waits for a confirmation,
 * whereas a single row and the old vehicles go at once. AdvancedDelete leaves the ages and the
 * lists to a dialog. The commands keep a reference to `parts`, which must therefore outlive them.
 */
#include "delete_commands.h"

#include "mainwindow/commands/commands.h"
#include "mainwindow/dialogs/advanced_delete_dialog.h"
#include "mainwindow/window_parts.h"
#include "ui/gui_utils.h"

namespace {

using enum TPlace;

constexpr TPageKinds DeletingPages = pgCars | pgParking | pgRanked | pgTopOffers;

void DeleteVehicle(const TWindowParts& parts, TStoredRow storedRow, const TCommandTarget& target)
{
    parts.DM.Removal.DeleteRows(*target.List, {target.Row}, storedRow);
}

void DeleteAll(const TWindowParts& parts, const TCommandTarget& target)
{
    // The callback holds the list itself and not the target, so the answer applies to the list
    // that was shown when the question was put.
    TGUIUtils::Confirm(&parts.Window, parts.Translation().GetMSG(Msg::DeleteAllVehicles),
                       [&parts, list = target.List] { parts.DM.Removal.DeleteAllCars(*list); });
}

void DeleteOld(const TWindowParts& parts, const TCommandTarget& target)
{
    // The same removal as in DeleteAll, but narrowed to vehicles older than one hour.
    parts.DM.Removal.DeleteAllCars(*target.List, TAgeRange::OlderThan(1h));
}

void DeleteUnavailable(const TWindowParts& parts, const TCommandTarget& target)
{
    TGUIUtils::Confirm(&parts.Window, parts.Translation().GetMSG(Msg::DeleteUnavailable),
                       [&parts, list = target.List] { parts.DM.Removal.DeleteUnavailable(*list); });
}

} // namespace

void AdvancedDelete(const TWindowParts& parts, TVURDataList& current, bool hideDataSource)
{
    // `current` is held by reference until the dialog is answered, so the list must live that
    // long. It is left out of account when the result asks for all lists.
    const auto onDelete = [&removal = parts.DM.Removal, &current](const TAdvancedVehicleDeleteResult& result) {
        if (result.FromAllLists)
            removal.DeleteInAllLists(result.Ages);
        else
            removal.DeleteAllCars(current, result.Ages);
    };
    TFormAdvancedVehicleDelete::Show(hideDataSource, onDelete, &parts.Window);
}

void AddDeleteCommands(const TWindowParts& parts)
{
    // Without places it has no menu or tool bar entry and runs only from the row's signal. It can
    // do without NeedsRow, since ConnectRowButtons drops empty rows.
    parts.Commands.Add({
        .Pages = pgCars | pgParking,
        .RowButton = &TVURDataList::OnRemoveClick,
        .Run = std::bind_front(DeleteVehicle, std::cref(parts), TStoredRow::Marked),
    });
    parts.Commands.Add({
        .Icon = "trash",
        .Pages = DeletingPages,
        .Places = {{ToolBar, 210, "delete"}, {ContextMenu, 710, "deletevehicle", nullptr, pgCars}},
        .NeedsRow = true,
        .Run = std::bind_front(DeleteVehicle, std::cref(parts), TStoredRow::Removed),
    });
    parts.Commands.Add({
        .Icon = "x-circle",
        .Pages = pgParking,
        .Places = {{ContextMenu, 810, "deleteunavailable"}},
        .Run = std::bind_front(DeleteUnavailable, std::cref(parts)),
    });
    // Its tool bar caption also makes it the holder of the two entries below, which name it and
    // follow it with 311 and 312. The button still deletes all by itself; on pages other than
    // pgCars it has no drop-down.
    parts.Commands.Add({
        .Icon = "trash-fill",
        .Pages = DeletingPages,
        .Places = {{ToolBar, 310, "deleteallbutton"}, {ContextMenu, 820, "deleteall", nullptr, pgCars | pgParking}},
        .Run = std::bind_front(DeleteAll, std::cref(parts)),
    });
    parts.Commands.Add({
        .Pages = pgCars,
        .Places = {{ToolBar, 311, "deleteold", "deleteallbutton"}},
        .Run = std::bind_front(DeleteOld, std::cref(parts)),
    });
    parts.Commands.Add({
        .Pages = pgCars,
        .Places = {{ToolBar, 312, "deleteadvanced", "deleteallbutton"}},
        .Run = [&parts](const TCommandTarget& target) { AdvancedDelete(parts, *target.List, true); },
    });
}
