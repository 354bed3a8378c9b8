/*
 * Registers the commands that park offers and those that work on parked ones. The ways to park
 * come from one factory and differ in their options and in how they are triggered; the larger
 * actions are free functions bound to `parts`. All of them keep `parts` by reference, so it has to
 * outlive the commands. Parking a whole list and storing a comment do their real work in
 * callbacks, which must not rely on the TCommandTarget of the call.
 */
#include "parking_commands.h"

#include "mainwindow/commands/commands.h"
#include "mainwindow/commands/wait_forms.h"
#include "mainwindow/window_parts.h"
#include "ui/gui_utils.h"
#include "watchlist/dialogs/price_history_form.h"

namespace {

using enum TPlace;

/// Longer lists show the please-wait window while they are parked.
constexpr qsizetype QuickParkAll = 100;

// Leaves out how the command is triggered: the caller sets a row button or places before adding
// it. `options` is copied into the closure, because the caller passes a temporary.
TCommand ParkCommand(const TWindowParts& parts, TPageKinds pages, const TParkOptions& options)
{
    return {
        .Icon = "p-square",
        .Pages = pages,
        .NeedsRow = true,
        .Run = [&parts, options](const TCommandTarget& target) { parts.DM.Parking.Park({target.Row}, options); },
    };
}

// On pgCars the trigger decides the limit: the row button parks with TParkLimit::Before, tool bar
// and menu with the default options. The commands for the other pages also switch off
// `CachesPicture` and set `NeedsNewRow`.
void AddWaysToPark(const TWindowParts& parts)
{
    const auto byRowButton = [&parts](TCommand command) {
        command.RowButton = &TVURDataList::OnParkClick;
        parts.Commands.Add(std::move(command));
    };
    const auto byToolBarOrMenu = [&parts](TCommand command) {
        command.Places = {{ToolBar, 200, "park"}, {ContextMenu, 700, "parkvehicle", nullptr, pgCars}};
        parts.Commands.Add(std::move(command));
    };
    byRowButton(ParkCommand(parts, pgCars, {.Limit = TParkLimit::Before}));
    byToolBarOrMenu(ParkCommand(parts, pgCars, {}));
    byToolBarOrMenu(ParkCommand(parts, pgRanked | pgTopOffers, {.CachesPicture = false, .NeedsNewRow = true}));

    TCommand fromInventory =
        ParkCommand(parts, pgInventory,
                    {.Limit = TParkLimit::Before, .CachesPicture = false, .NeedsNewRow = true, .KeepsRow = true});
    // The row stays in the inventory after parking, so the command is disabled by the offer's own
    // state once it is parked.
    fromInventory.IsEnabled = [](const TCommandTarget& target) { return !target.Offer().IsParked; };
    byRowButton(std::move(fromInventory));
}

void ParkAllVehicles(const TWindowParts& parts, const TCommandTarget& target)
{
    TGUIUtils::Confirm(&parts.Window, parts.Translation().GetMSG(Msg::ParkAll), [&parts, list = target.List] {
        // The list can be destroyed while the wait window is up. The QPointer is null by then, and
        // nothing is parked.
        const auto park = [&parts, list = QPointer(list)] {
            if (list)
                parts.DM.Parking.Park(list->Rows(), {.Limit = TParkLimit::After});
        };
        // Counted after the question has been confirmed. 100 rows are parked at once; 101 go
        // through the wait window, whose 0ms add no delay once it has been painted and which
        // closes when `park` returns.
        if (list->Count() <= QuickParkAll) {
            park();
            return;
        }
        // Not translated: the text is the same in every language.
        ShowWaitForm(parts, "Fahrzeuge werden geparkt...", false, 0ms, park);
    });
}

void EditComment(const TWindowParts& parts, const TCommandTarget& target)
{
    // Called by the dialog when notes are to be stored, so it keeps its own copy of the row
    // handle. A success is passed on unchanged; a failure is replaced by what DatabaseFailure
    // makes of it.
    const auto store = [&parts, row = target.Row](const TOfferNotes& notes) {
        const TStatus status = parts.DM.Parking.SetNotes(row, notes);
        return status ? status : TError{parts.DM.DatabaseFailure(status.Error())};
    };
    TEComment::ShowComment(parts.Translation(), TOfferNotes::Of(target.Offer()), parts.Clock().Now(), store,
                           &parts.Window);
}

void ShowPriceHistory(const TWindowParts& parts, const TCommandTarget& target)
{
    TPriceHistoryForm::Show(parts.Translation(), target.Offer(), &parts.Window);
}

} // namespace

void AddParkingCommands(const TWindowParts& parts)
{
    AddWaysToPark(parts);
    parts.Commands.Add({
        .Icon = "p-square-fill",
        .Pages = pgCars,
        .Places = {{ToolBar, 300, "parkallbutton"}, {ContextMenu, 800, "parkall"}},
        .Run = std::bind_front(ParkAllVehicles, std::cref(parts)),
    });
    // Has no places, so the button in the row is the only trigger it is given.
    parts.Commands.Add({
        .Pages = pgParking,
        .RowButton = &TVURDataList::OnCommentClick,
        .Run = std::bind_front(EditComment, std::cref(parts)),
    });
    parts.Commands.Add({
        .Pages = pgCars | pgParking,
        .RowButton = &TVURDataList::OnPriceHistoryClick,
        .Run = std::bind_front(ShowPriceHistory, std::cref(parts)),
    });
    parts.Commands.Add({
        .Icon = "arrow-clockwise",
        .Pages = pgParking,
        .Places = {{ContextMenu, 900, "refreshparking"}},
        .Run = [&parts](const TCommandTarget&) { parts.DM.ParkingChecks.Refresh(); },
    });
}
