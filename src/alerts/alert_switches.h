#pragma once

#include "alerts/run_parts.h"

/// The pause between two notification mails, for a value of the setting `MailNotifyInterval`.
std::chrono::milliseconds MailNotifyInterval(int choice);

/// The switches of the top bar, and the timers that run while theirs is on. All are off until `Restore`. Lives on the
/// UI thread.
class TAlertSwitches final : public QObject
{
    Q_OBJECT

public:
    explicit TAlertSwitches(const TRunParts& parts);

    bool EnableSounds() const { return fEnableSounds; }
    bool DirectCallStatus() const { return fDirectCallStatus; }
    /// Whether direct calls can be made at all, whatever the switch says. Here they always can.
    bool CanDirectCall() const { return true; }
    bool EnableMails() const { return fMailNotifyTimer.IsActive(); }
    bool EnableAppNotify() const { return fAppNotifyTimer.IsActive(); }
    bool ShowHints() const { return fShowHints; }

    void SetSoundsStatus(bool enable);
    void SetDirectCallStatus(bool active);
    /// Without a receiving address it stays off.
    void SetMailStatus(bool enable);
    void SetAppNotifyStatus(bool enable);
    void SetHintsStatus(bool active);

    /// The wait for the next send begins anew, if the switch is still on.
    void RestartMailTimer();
    void RestartAppNotifyTimer();

    /// Whether any active saved search notifies the phone app.
    bool CheckMasksIfAppNotifyEnabled() const;

    /// Sets the switches as they stood at the last exit, and the hints on.
    void Restore();
    /// Keeps them for the next run, unless they were never restored, and ends the timers.
    void Close();

signals:
    /// Raised by every setter, also by one that refused, so that a control can always show the true state.
    void Changed();
    void MailAddressMissing();

    void MailNotifyDue();
    void AppNotifyDue();

private:
    void StartMailTimer();

    const TRunParts& fParts;
    TTimer fMailNotifyTimer;
    TTimer fAppNotifyTimer;
    bool fEnableSounds = false;
    bool fDirectCallStatus = false;
    bool fShowHints = false;
    bool fIsRestored = false;
};
