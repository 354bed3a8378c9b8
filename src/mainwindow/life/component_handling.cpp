#include "component_handling.h"

#include "base/files.h"
#include "mainwindow/browser/browser_panel.h"
#include "resultlist/data_list.h"

namespace {

constexpr auto ZoomKey = "idx";

QList<TBrowserPanel*> NamedPanels(const QWidget& window)
{
    QList<TBrowserPanel*> panels = window.findChildren<TBrowserPanel*>();
    panels.removeIf([](const TBrowserPanel* panel) { return panel->objectName().isEmpty(); });
    return panels;
}

} // namespace

TComponentHandling::TComponentHandling(const TFolders& folders)
    : fPath(folders.UserFile("component.dat")), fIni(ReadFile(fPath).ValueOr({}))
{
}

void TComponentHandling::LoadSettings(const QWidget& window) const
{
    for (TVURDataList* list : window.findChildren<TVURDataList*>())
        list->LoadColumnLayout(fIni);
    for (TBrowserPanel* panel : NamedPanels(window))
        panel->SetZoomLevel(
            static_cast<int>(fIni.ReadInteger(panel->objectName(), ZoomKey, panel->Pane().ZoomLevel())));
}

void TComponentHandling::SaveSettings(const QWidget& window)
{
    for (const TVURDataList* list : window.findChildren<TVURDataList*>())
        list->SaveColumnLayout(fIni);
    for (const TBrowserPanel* panel : NamedPanels(window))
        fIni.WriteInteger(panel->objectName(), ZoomKey, panel->Pane().ZoomLevel());
    std::ignore = WriteFile(fPath, fIni.ToBytes());
}
