/*
 * Registers the commands that open an offer's details, print it, and switch a page between two
 * view modes. Each command is plain data (pages, places, row button) plus a `Run` closure, which
 * learns its target only when it is triggered. The closures refer to `parts` instead of copying
 * it, so `parts` has to outlive the registered commands.
 */
#include "offer_commands.h"

#include "mainwindow/browser/offer_details.h"
#include "mainwindow/commands/commands.h"
#include "mainwindow/pages/category_page.h"

namespace {

constexpr TPageKinds CategoryPages = pgCars | pgParking;

// Both lambdas copy `mode`, so they stay valid after this function has returned. The static_cast
// in `Run` relies on `Pages`: a page kind added to CategoryPages must be a TCategoryPage.
TCommand ViewCommand(TViewMode mode, const char* caption)
{
    return {
        .Pages = CategoryPages,
        .Places = {{TPlace::ViewMenu, 0, caption}, {TPlace::ContextMenu, 270, caption, "view"}},
        .IsChecked = [mode](const TCommandTarget& target) { return target.List->ViewMode() == mode; },
        .Run = [mode](const TCommandTarget& target) { static_cast<TCategoryPage*>(target.Page)->SwitchViewMode(mode); },
    };
}

/// Most marketplaces have no print view; there the browser has to print the offer's own page.
void PrintAdvertisement(const TWindowParts& parts, const TCommandTarget& target)
{
    const TDataEntry& offer = target.Offer();
    const QString printView = offer.GetPrintURL(parts.Servers().PrintSite(offer.Marketplace));
    parts.OpenWebAddress(printView.isEmpty() ? parts.DM.GetURL(offer) : printView);
}

} // namespace

void AddOfferCommands(const TWindowParts& parts)
{
    parts.Commands.Add({
        .Icon = "box-arrow-up-right",
        .Pages = OfferPages,
        .Places = {{TPlace::ContextMenu, 100, "showdetails", nullptr, CategoryPages}},
        .RowButton = &TVURDataList::OnShowMarketplaceClick,
        .NeedsRow = true,
        .Run = [&parts](const TCommandTarget& target) { parts.Details.ShowCarDetails(target.Offer()); },
    });
    parts.Commands.Add({
        .Icon = "printer",
        .Pages = CategoryPages,
        .Places = {{TPlace::ContextMenu, 480, "printadvertisement"}},
        .RowButton = &TVURDataList::OnPrintClick,
        .NeedsRow = true,
        .Run = std::bind_front(PrintAdvertisement, std::cref(parts)),
    });
    parts.Commands.Add(ViewCommand(vmVUR, "cards"));
    parts.Commands.Add(ViewCommand(vmVURTable, "table"));
}
