#pragma once

#include "base/bg_worker.h"
#include "settings/properties_handling.h"

inline constexpr int DefaultGrowlPort = 23053;

/// Sends messages to the Growl listener of the settings, in order and off the UI thread, where it lives. A message that
/// cannot be delivered is lost.
class TGrowlNotification final : public QObject
{
    Q_OBJECT

public:
    /// Registers at once, when Growl is the chosen way.
    explicit TGrowlNotification(const TPropertiesHandling& settings);

    /// Does nothing unless Growl is the chosen way.
    void RegisterApplication();
    /// Registers again after a change of the settings from `before` that made Growl the chosen way or moved its
    /// listener.
    void FollowListener(const TProperties& before);
    void SendNotification(const QString& title, const QString& description);

    /// Drops what is unsent, for good.
    void Stop() { fWorker.DoTerminate(); }

private:
    void Send(const QStringList& lines);

    const TPropertiesHandling& fSettings;
    TVURBGWorker fWorker{1};
};
