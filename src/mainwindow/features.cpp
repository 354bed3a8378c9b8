/*
 * Assembles the main window from its pages and command groups, in one pass through a single
 * function. Features that are objects are created by the window through Install, while the others
 * are free functions that receive the shared window parts. A new feature takes effect once it is
 * entered here.
 */
#include "features.h"

#include "mainwindow/commands/call_commands.h"
#include "mainwindow/commands/delete_commands.h"
#include "mainwindow/commands/deriving_commands.h"
#include "mainwindow/commands/diagnostic_commands.h"
#include "mainwindow/commands/document_commands.h"
#include "mainwindow/commands/help_commands.h"
#include "mainwindow/commands/missed_vehicles.h"
#include "mainwindow/commands/offer_commands.h"
#include "mainwindow/commands/parking_commands.h"
#include "mainwindow/commands/place_commands.h"
#include "mainwindow/commands/search_commands.h"
#include "mainwindow/dialogs/ad_pictures.h"
#include "mainwindow/dialogs/start_wizzard.h"
#include "mainwindow/life/definitions_stage.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages/cars_page.h"
#include "mainwindow/pages/inventory_page.h"
#include "mainwindow/pages/masks_page.h"
#include "mainwindow/pages/parking_page.h"
#include "mainwindow/pages/rated_pages.h"
#include "mainwindow/pages/start_page.h"

void InstallFeatures(TMain& window)
{
    // The reference is passed on and kept beyond this call, for instance by the wizard's stage, so
    // it must refer to the window's own parts and not to a temporary.
    const TWindowParts& parts = window.Parts();

    // The frame.
    window.Install<TStartPage>();
    AddHelpCommands(parts);
    AddDiagnosticCommands(parts);
    // Only registers the stage. Whether the wizard appears is decided when the stage runs, not
    // here.
    AddWizzardStage(parts);

    // The small windows around an offer.
    AddPlaceCommands(parts);
    window.Install<TFormShowAdPictures>();

    // Live results.
    window.Install<TCarsPage>();
    window.Install<TCallCommands>();
    AddOfferCommands(parts);
    AddDeleteCommands(parts);

    // Watch lists.
    window.Install<TParkingPage>();
    AddParkingCommands(parts);

    // Documents.
    window.Install<TDocumentCommands>();

    // Market prices and auctions.
    window.Install<TRankedPage>();
    window.Install<TTopOffersPage>();
    window.Install<TAuctionsPage>();
    AddDefinitionsStage(parts);

    // Saved searches.
    window.Install<TMasksPage>();
    window.Install<TSearchCommands>();

    // The search service.
    AddDerivingCommands(parts, window.Install<TInventoryPage>());
    window.Install<TMissedVehicles>();
}
