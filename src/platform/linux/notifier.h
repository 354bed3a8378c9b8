#pragma once

#include "platform/platform.h"

#include <QHash>
#include <QVariantMap>

/// How a notification names the program's icon: by its name where the icon theme holds it, else by its file, and by
/// the file in a hint wherever one is found.
struct TNotificationIcon
{
    QString AppIcon;
    QVariantMap Hints;
};

/// Notifications through org.freedesktop.Notifications. No call waits for the daemon.
class TLinuxNotifier final : public ISystemNotifier
{
    Q_OBJECT

public:
    TLinuxNotifier();

    void Show(const QString& name, const QString& title, const QString& body) override;
    void CancelAll() override;

private slots:
    void OnActionInvoked(uint id);
    void OnClosed(uint id);

private:
    const TNotificationIcon fIcon;
    /// Our names of the notifications on show, by the daemon's ids.
    QHash<uint, QString> fNames;
};
