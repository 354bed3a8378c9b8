#pragma once

#include "mainwindow/commands/commands.h"

#include <QSystemTrayIcon>

struct TWindowParts;

/// The icon in the desktop's tray, with the commands of `TPlace::TrayMenu`. Lives on the UI thread.
class TTray final : public QObject
{
    Q_OBJECT

public:
    explicit TTray(const TWindowParts& parts);

    /// Without a tray, a hidden window could not be brought back.
    static bool IsAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

    /// Builds the menu and shows the icon.
    void PlaceCommands();
    void Hide() { fIcon.hide(); }

signals:
    void HideOrShowRequested();
    void WindowRequested();

private:
    void AddOwnCommands();

    const TWindowParts& fParts;
    TCommandActions fActions;
    QSystemTrayIcon fIcon;
};
