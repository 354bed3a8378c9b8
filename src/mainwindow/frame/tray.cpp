#include "tray.h"

#include "mainwindow/frame/category_menu.h"
#include "mainwindow/window_parts.h"
#include "ui/labeling.h"

namespace {

constexpr std::pair<TPageKind, const char*> PageEntries[] = {
    {pgStart, "traystart"},
    {pgCars, "cars"},
    {pgMasks, "traymasks"},
    {pgParking, "parking"},
};

} // namespace

TTray::TTray(const TWindowParts& parts)
    : fParts(parts), fActions(parts.Commands, parts.Translation(), parts.Window), fIcon(TLabeling::GetAppIcon(), this)
{
    fIcon.setToolTip(parts.Translation().Branding().LongName);
    // A double click begins with a click, and would undo it.
    connect(&fIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit HideOrShowRequested();
    });
}

void TTray::PlaceCommands()
{
    AddOwnCommands();
    QMenu* menu = fActions.NewMenu(TPlace::TrayMenu);
    menu->setObjectName("popTray");
    fIcon.setContextMenu(menu);
    fIcon.show();
}

void TTray::AddOwnCommands()
{
    const auto add = [this](int order, const char* caption, const std::function<void()>& run) {
        fParts.Commands.Add({.Places = {{TPlace::TrayMenu, order, caption}}, .Run = [run](auto&) { run(); }});
    };

    add(100, "showorhide", [this] { emit HideOrShowRequested(); });
    for (const auto& [kind, caption] : PageEntries) {
        add(200, caption, [this, kind = kind] {
            emit WindowRequested();
            fParts.Menu.Open(kind);
        });
    }
    add(390, "quit", [this] { fParts.Window.close(); });
}
