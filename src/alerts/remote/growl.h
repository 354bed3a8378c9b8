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

    /// With the listener that the settings name now. Does nothing unless Growl is the chosen way.
    void RegisterApplication();
    void SendNotification(const QString& title, const QString& description);

    /// Drops what is unsent, for good.
    void Stop() { fWorker.DoTerminate(); }

private:
    void Send(const QStringList& lines);

    const TPropertiesHandling& fSettings;
    TVURBGWorker fWorker{1};
};
