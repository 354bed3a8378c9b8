#include "session.h"

#include "app/update_dialog.h"
#include "base/dates.h"
#include "net/server_handling.h"
#include "platform/platform.h"
#include "settings/properties_handling.h"

TSession::TSession(const TParts& parts)
    : fParts(parts), fUpdateHandler(parts.Settings, parts.ServerData, parts.Clock), fMain(parts.Translation)
{
    connect(&fMain, &TMain::Closed, this, &TSession::End);
    connect(&parts.Platform.Events(), &ISystemEvents::SessionEnding, &fMain, &TMain::close);
    connect(&fUpdateHandler, &TVURUpdateHandler::OnUpdateFound, this, &TSession::ShowUpdate);
    connect(&fUpdateHandler, &TVURUpdateHandler::OnAfterUpdateCheck, this,
            [this] { fParts.Settings.Set(&TProperties::LastUpdateCheck, DateTimeToUnix(fParts.Clock.Now())); });

    fMain.show();
    const TProperties& settings = parts.Settings.GetProperties();
    fUpdateHandler.DoCheck(settings.LastUpdateCheck, settings.UpdateIgnoreDays, false, true);
}

void TSession::ShowUpdate(const TUpdateInfo& update)
{
    if (fUpdateWindow)
        return;
    fUpdateWindow = new TFormUpdate(fParts.Translation, fParts.Platform.Desktop(), update, &fMain);
    connect(fUpdateWindow, &QDialog::finished, this,
            [this] { fParts.Settings.Set(&TProperties::UpdateIgnoreDays, fUpdateWindow->IgnoreDays()); });
    fUpdateWindow->open();
}

void TSession::End()
{
    fParts.Account.SetLoggedOut();
    fParts.Account.AfterReports(this, [this] { emit Ended(); });
}
