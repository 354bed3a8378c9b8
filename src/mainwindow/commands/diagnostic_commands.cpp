/*
 * Adds a debug menu to the top bar, whose entry tests the parking API and shows the answer as text
 * or the failure as a warning.
 */
#include "diagnostic_commands.h"

#include "mainwindow/commands/commands.h"
#include "mainwindow/log.h"
#include "mainwindow/window_parts.h"
#include "ui/gui_utils.h"

namespace {

void TestParkingAPI(const TWindowParts& parts)
{
    QWidget* window = &parts.Window;
    parts.DM.ParkingChecks.TestParkingAPI(window, [window, &parts](const TResult<QByteArray>& answer) {
        if (answer)
            TGUIUtils::ShowInformation(window, QString::fromUtf8(*answer));
        else
            TGUIUtils::ShowWarning(window, parts.Translation().GetFailure(answer.Error()));
    });
}

} // namespace

void AddDiagnosticCommands(const TWindowParts& parts)
{
    // Asked once at sign-in, so turning the debug log on later does not bring the menu.
    if (!LogMainWindow().isDebugEnabled())
        return;
    // Has no Run and only holds the next entry, which names its caption.
    parts.Commands.Add({.Icon = "bug", .Places = {{TPlace::TopBar, 50, "debugmenu"}}});
    parts.Commands.Add({.Icon = "p-square",
                        .Places = {{TPlace::TopBar, 51, "testparkingapi", "debugmenu"}},
                        .Run = [&parts](const TCommandTarget&) { TestParkingAPI(parts); }});
}
