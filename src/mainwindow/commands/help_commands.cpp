/*
 * Signs in the top bar's entries for system information, help and the about box, where help is a
 * drop-down with the help page and remote support.
 */
#include "help_commands.h"

#include "mainwindow/commands/commands.h"
#include "mainwindow/dialogs/about.h"
#include "mainwindow/dialogs/system_info.h"
#include "mainwindow/window_parts.h"
#include "ui/gui_utils.h"

void AddHelpCommands(const TWindowParts& parts)
{
    // The website is read at each click and not at sign-in, so the address is the one in force at
    // that moment.
    const auto showHelp = [&parts](const TCommandTarget&) {
        parts.OpenWebAddress(parts.Servers().Website + "/hilfe/");
    };
    const auto startSupport = [&parts](const TCommandTarget&) {
        if (!parts.Desktop().StartRemoteDesktop(parts.DM.Parts.Folders))
            TGUIUtils::ShowWarning(&parts.Window, parts.Translation().GetMSG(Msg::NoRemoteSupport));
    };

    parts.Commands.Add({.Icon = "activity",
                        .Hint = THint{65},
                        .Places = {{TPlace::TopBar, 20, "systeminfo"}},
                        .Run = [&parts](const TCommandTarget&) { (new TSystemInfo(parts))->open(); }});
    // Without Run it does nothing but open its drop-down. It must sort before the entries 31 and
    // 32 that name it, or NewActions would make a second holder for them.
    parts.Commands.Add({.Icon = "question-circle", .Hint = THint{13}, .Places = {{TPlace::TopBar, 30, "help"}}});
    parts.Commands.Add({.Icon = "book", .Places = {{TPlace::TopBar, 31, "showhelp", "help"}}, .Run = showHelp});
    parts.Commands.Add({.Icon = "headset", .Places = {{TPlace::TopBar, 32, "support", "help"}}, .Run = startSupport});
    parts.Commands.Add({.Icon = "info-circle",
                        .Hint = THint{12},
                        .Places = {{TPlace::TopBar, 40, "about"}},
                        .Run = [&parts](const TCommandTarget&) { (new TAbout(parts))->open(); }});
}
