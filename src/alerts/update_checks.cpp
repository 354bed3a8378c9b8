#include "update_checks.h"

#include "base/dates.h"

TUpdateChecks::TUpdateChecks(const TRunParts& parts)
    : fParts(parts), fUpdateHandler(parts.Settings, parts.ServerData, parts.Clock)
{
    connect(&parts.Account, &TServerHandling::OnGetUserData, this, [this] { Check(false, false); });
    connect(&fUpdateHandler, &TVURUpdateHandler::OnAfterUpdateCheck, this, &TUpdateChecks::OnAfterUpdateCheck);
    connect(&fUpdateHandler, &TVURUpdateHandler::OnUpdateNotify, this, &TUpdateChecks::UpdateAvailable);
    connect(&fUpdateHandler, &TVURUpdateHandler::OnUpdateFound, this, [this](const TUpdateInfo& updateInfo) {
        emit UpdateAvailable();
        emit OnUpdateFound(updateInfo);
    });
}

void TUpdateChecks::Check(bool forceCheck, bool startCheck)
{
    const TProperties& settings = fParts.Properties();
    // A check stamped while the clock stood ahead counts as long ago, and with it a period of ignoring that began then:
    // else neither would end before the true time passed that stamp. The stamp is kept in UTC.
    const bool isStampedAhead =
        AgeOfStamp(settings.LastUpdateCheck, fParts.Clock.Now().toUTC()) == std::chrono::seconds::max();
    fUpdateHandler.DoCheck(isStampedAhead ? 0 : settings.LastUpdateCheck, settings.UpdateIgnoreDays, forceCheck,
                           startCheck);
}

void TUpdateChecks::OnAfterUpdateCheck(bool onlyNotifies)
{
    // The ignore period counts from the stored time, so it would never end if its own checks moved that on.
    if (!onlyNotifies || fParts.Properties().UpdateIgnoreDays <= 0)
        fParts.Settings.Set(&TProperties::LastUpdateCheck, DateTimeToUnix(fParts.Clock.Now()));
}
