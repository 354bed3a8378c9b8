#include "features.h"

#include "mainwindow/commands/call_commands.h"
#include "mainwindow/commands/help_commands.h"
#include "mainwindow/commands/offer_commands.h"
#include "mainwindow/commands/search_commands.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages/cars_page.h"
#include "mainwindow/pages/masks_page.h"
#include "mainwindow/pages/start_page.h"

void InstallFeatures(TMain& window)
{
    const TWindowParts& parts = window.Parts();

    // The frame.
    window.Install<TStartPage>();
    AddHelpCommands(parts);

    // Live results.
    window.Install<TCarsPage>();
    window.Install<TCallCommands>();
    AddOfferCommands(parts);

    // Saved searches.
    window.Install<TMasksPage>();
    window.Install<TSearchCommands>();
}
