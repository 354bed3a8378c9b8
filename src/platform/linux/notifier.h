#pragma once

#include "platform/platform.h"

#include <QHash>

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
    /// Our names of the notifications on show, by the daemon's ids.
    QHash<uint, QString> fNames;
};
