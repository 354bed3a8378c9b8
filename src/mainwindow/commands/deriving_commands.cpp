/*
 * Derives new searches from what a row holds. An offer can become a saved search, which the user
 * edits before it enters the list of its type, or criteria for the inventory page. A saved search
 * can become such criteria too. Both ways into the inventory are open to car lists only.
 */
#include "deriving_commands.h"

#include "inventory/derived_criteria.h"
#include "mainwindow/commands/search_commands.h"
#include "mainwindow/pages/inventory_page.h"
#include "ui/gui_utils.h"

namespace {

constexpr auto InventorySection = "frminventory";

/// The same in every language.
const QString NeedsMake = QStringLiteral("Ihr Suchfilter konnte nicht komplett übernommen werden.\r\n"
                                         "In der Bestandssuche ist die Angabe einer Marke zwingend erforderlich.");

void CreateFilterFromVehicle(const TWindowParts& parts, const TCommandTarget& target)
{
    // Made now, as the row may be gone when the window has stood.
    const TSearchEntry search = SearchFromOffer(target.Offer(), parts.ValueLists);
    // The rest runs in callbacks, so `search` is captured by copy, while `parts` must outlive
    // them.
    WhileFeedTakes(parts, FeedTakesChange, [&parts, search] {
        parts.Menu.Open(pgMasks, search.Type);
        ShowEditMask(&parts.Window, MaskServices(parts), search, true,
                     [&parts](const std::optional<TSearchEntry>& stored) {
                         // Without a stored search the list stays as it was, though the page of
                         // masks has already been opened.
                         if (!stored)
                             return;
                         // The type is read from the stored entry and not from `search`, so the
                         // list matches whatever the dialog returned.
                         TVURDataList& list = parts.DM.Lists.Masks(stored->Type);
                         // The entry joins the list first, as SelectNode needs the node, and
                         // Stored is told once the list holds it.
                         list.SelectNode(list.AddSearchEntry(*stored));
                         parts.DM.Searches.Stored(stored->Type);
                     });
    });
}

void SearchInventoryLike(const TWindowParts& parts, TInventoryPage& inventory, const TSearchEntry& search)
{
    inventory.ShowCriteria(InventoryCriteriaFromSearch(search, parts.ValueLists), TLoadedPower::AsItStands);
    // The criteria are shown even for a search over all makes; the message then says that a make
    // is still required.
    if (search.CarLabel == AllMakes)
        TGUIUtils::ShowInformation(&parts.Window, NeedsMake);
}

} // namespace

// The lambdas capture reference parameters by reference and so reach the caller's own objects.
// They stay valid after the return for as long as `parts` and `inventory` live.
void AddDerivingCommands(const TWindowParts& parts, TInventoryPage& inventory)
{
    parts.Commands.Add({
        .Icon = "funnel",
        .Section = InventorySection,
        .Pages = pgCars | pgParking,
        .Places = {{TPlace::ContextMenu, 600, "searchfromoffer"}},
        .NeedsRow = true,
        .Run = std::bind_front(CreateFilterFromVehicle, std::cref(parts)),
    });
    parts.Commands.Add({
        .Icon = "search",
        .Section = InventorySection,
        .Pages = pgCars | pgParking,
        .Places = {{TPlace::ContextMenu, 610, "fromoffer"}},
        .NeedsRow = true,
        .IsEnabled = IsCarList,
        .Run =
            [&](auto& target) {
                inventory.ShowCriteria(InventoryCriteriaFromOffer(target.Offer(), parts.ValueLists),
                                       TLoadedPower::Completed);
            },
    });
    // Rows of this page hold a search, hence SearchesData where the commands above use the offer.
    parts.Commands.Add({
        .Icon = "search",
        .Section = InventorySection,
        .Pages = pgMasks,
        .Places = {{TPlace::ContextMenu, 400, "fromsearch"}},
        .NeedsRow = true,
        .IsEnabled = IsCarList,
        .Run = [&](const TCommandTarget& target) { SearchInventoryLike(parts, inventory, target.Row->SearchesData); },
    });
}
