/*
 * Registers three context-menu commands that show where an offer's seller is and how to get there.
 * One generic lambda builds them all: it turns the targeted offer into a location and hands that
 * to `show`, so the three differ only in icon, caption and callback.
 */
#include "place_commands.h"

#include "base/text.h"
#include "mainwindow/commands/commands.h"
#include "mainwindow/dialogs/web_window.h"
#include "mainwindow/window_parts.h"

namespace {

TLocationEntry DealerPlace(const TProperties& settings)
{
    return {settings.Postalcode, settings.City, settings.Lat, settings.Lon};
}

} // namespace

void AddPlaceCommands(const TWindowParts& parts)
{
    const auto add = [&parts](const char* icon, const char* caption, auto show) {
        const auto run = [show](const TCommandTarget& target) {
            const TDataEntry& offer = target.Offer();
            show(TLocationEntry{FormatPLZ(offer.Postalcode), offer.City, offer.Lat, offer.Lon});
        };
        parts.Commands.Add({
            .Icon = icon,
            .Section = "frmweb",
            .Pages = pgCars | pgParking | pgInventory,
            .Places = {{TPlace::ContextMenu, 260, caption, "places"}},
            .NeedsRow = true,
            .Run = run,
        });
    };
    add("geo-alt", "location", [&parts](const TLocationEntry& seller) { TWebWindow::ShowLocation(parts, seller); });
    add("signpost-split", "route", [&parts](const TLocationEntry& seller) {
        // The dealer's place is fetched when the command runs, not when it is registered.
        TWebWindow::ShowRoute(parts, DealerPlace(parts.Properties()), seller);
    });
    add("train-front", "rail", [&parts](const TLocationEntry& seller) {
        // The rail information gets only the two city names, without postal codes or coordinates.
        TWebWindow::ShowRailInfo(parts, parts.Properties().City, seller.City);
    });
}
