/*
 * Keeps the state of the alert switches and paces the mails and app notifications. For these two
 * the running timer is itself the switch, so starting or stopping it is all that a setter does,
 * and a stopped timer reads as off. Sounds, direct calls and hints are plain flags. `Restore` must
 * have run before `Close` writes the states back to the settings.
 */
#include "alert_switches.h"

namespace {

constexpr auto AppNotifyInterval = 5s;

} // namespace

std::chrono::milliseconds MailNotifyInterval(int choice)
{
    // The setting is an index into this table: 0 gives 60 minutes and 6 gives 10 seconds. A value
    // outside it, such as -1 or 7, falls back to 10 minutes.
    constexpr std::array<std::chrono::seconds, 7> intervals = {60min, 30min, 15min, 10min, 5min, 3min, 10s};
    return choice >= 0 && choice < std::ssize(intervals) ? intervals[choice] : 10min;
}

TAlertSwitches::TAlertSwitches(const TRunParts& parts)
    : fParts(parts),
      fMailNotifyTimer(parts.Clock, [this] { emit MailNotifyDue(); }),
      fAppNotifyTimer(parts.Clock, [this] { emit AppNotifyDue(); })
{
    // Kept in the settings, so that the next start has it before the account has answered.
    connect(&parts.Account, &TServerHandling::OnGetUserData, this, [this](const TUserData& account) {
        // Only an empty address is filled in, so one that is already set outlasts every answer of
        // the account.
        if (fParts.Properties().MailNotifyReciever.isEmpty())
            fParts.Settings.Set(&TProperties::MailNotifyReciever, account.EMail);
    });
}

void TAlertSwitches::SetSoundsStatus(bool enable)
{
    fEnableSounds = enable;
    emit Changed();
}

void TAlertSwitches::SetDirectCallStatus(bool active)
{
    fDirectCallStatus = active;
    emit Changed();
}

void TAlertSwitches::SetMailStatus(bool enable)
{
    // An address is needed only for switching on. If it is missing, a timer that still runs is
    // stopped as well.
    const bool lacksAddress = enable && fParts.Properties().MailNotifyReciever.isEmpty();
    if (!enable || lacksAddress)
        fMailNotifyTimer.Stop();
    else if (!EnableMails())
        StartMailTimer();
    // Goes out before the missing address is reported, so that controls already show the switch as
    // off when a message opens.
    emit Changed();
    if (lacksAddress)
        emit MailAddressMissing();
}

void TAlertSwitches::SetAppNotifyStatus(bool enable)
{
    // Switching on what is on already leaves the current wait alone; only the restart methods
    // begin it anew.
    if (!enable)
        fAppNotifyTimer.Stop();
    else if (!EnableAppNotify())
        fAppNotifyTimer.Start(AppNotifyInterval);
    emit Changed();
}

void TAlertSwitches::SetHintsStatus(bool active)
{
    fShowHints = active;
    emit Changed();
}

void TAlertSwitches::RestartMailTimer()
{
    if (EnableMails())
        StartMailTimer();
}

void TAlertSwitches::RestartAppNotifyTimer()
{
    if (EnableAppNotify())
        fAppNotifyTimer.Start(AppNotifyInterval);
}

bool TAlertSwitches::CheckMasksIfAppNotifyEnabled() const
{
    // A count that could not be read is taken as 0, and so as no such search.
    return fParts.DB.Searches.GetSearchEntriesCountWithAppNotify().ValueOr(0) > 0;
}

void TAlertSwitches::Restore()
{
    // A copy, so that the values still belong together if a listener of `Changed` writes settings
    // between two setters.
    const TProperties atExit = fParts.Properties();
    SetDirectCallStatus(atExit.DirectCallEnabledAtExit);
    SetMailStatus(atExit.MailNotifyEnabledAtExit);
    SetAppNotifyStatus(atExit.AppNotifyEnabledAtExit);
    SetSoundsStatus(atExit.SoundEnabledAtExit);
    SetHintsStatus(true);
    fIsRestored = true;
}

void TAlertSwitches::Close()
{
    // Must come before the timers stop, since the states are read from them. The exchange lets
    // only the first `Close` after a `Restore` save: a second one would store mails and app
    // notifications as off.
    if (std::exchange(fIsRestored, false)) {
        std::ignore = fParts.Settings.SetProperties([this](TProperties& properties) {
            properties.DirectCallEnabledAtExit = DirectCallStatus();
            properties.MailNotifyEnabledAtExit = EnableMails();
            properties.AppNotifyEnabledAtExit = EnableAppNotify();
            properties.SoundEnabledAtExit = EnableSounds();
        });
    }
    fMailNotifyTimer.Stop();
    fAppNotifyTimer.Stop();
}

void TAlertSwitches::StartMailTimer()
{
    fMailNotifyTimer.Start(MailNotifyInterval(fParts.Properties().MailNotifyInterval));
}
