/*
 * Wires the data module, the browser engine and the main window together, adds its own steps to
 * the start-up and then starts the window. Payloads from other processes are held in a list until
 * the unlock step, and are parked directly from then on. The database check can stop the start-up,
 * in which case Abandoned is emitted. Settings and updates open as windows over the main window,
 * unless DoClose() is true.
 */
#include "session.h"

#include "app/database_rescue.h"
#include "app/settings/settings_dialog.h"
#include "app/update_dialog.h"

namespace {

TBrowserSettings BrowserSettings(const TRunParts& parts)
{
    return {
        .Folder = parts.Folders.GetVURTempDir() + "/browser",
        .DesktopView = parts.Properties().BrowserForceDesktopView,
        .Proxy = parts.Properties().GetProxySettings(),
        .IsElevated = parts.Platform.IsElevated(),
    };
}

} // namespace

TSession::TSession(const TRunParts& parts, const TDBSearchesHandling& valueLists)
    : fDM(parts), fEngine(BrowserSettings(parts), parts.Clock, parts.Translation), fMain(fDM, fEngine, valueLists)
{
    connect(&fMain, &TMain::Ended, this, &TSession::Ended);
    connect(&fDM.Updates, &TUpdateChecks::OnUpdateFound, this, &TSession::ShowUpdate);
    fMain.Parts().StartUp.Add(TStartUp::CheckDatabase, [this](const TStages::TDone& done) { CheckDatabase(done); });
    fMain.Parts().StartUp.AddStep(TStartUp::Unlock, [this] { TakeEarlyPayloads(); });
    AddSettingsCommand();

    // Comes last, so that the stages and connections above are in place when the start-up begins.
    fMain.Start();
}

void TSession::HandOver(const QByteArray& payload)
{
    if (fEarlyPayloads)
        fEarlyPayloads->append(payload);
    else
        fDM.Parking.ParkIPCEntry(payload);
}

void TSession::TakeEarlyPayloads()
{
    // The exchange clears the optional before the loop, so HandOver parks each payload, in order
    // of arrival, instead of adding it to the list again. May run only once, as a second call
    // would find no list to take.
    const QByteArrayList payloads = *std::exchange(fEarlyPayloads, std::nullopt);
    for (const QByteArray& payload : payloads)
        HandOver(payload);
}

void TSession::AddSettingsCommand()
{
    fMain.Parts().Commands.Add({
        .Icon = "gear",
        .Hint = THint{11},
        .Places = {{TPlace::TopBar, 10, "settings"}, {TPlace::TrayMenu, 300, "settings"}},
        .Run = [this](const TCommandTarget&) { ShowSettings(); },
    });
    connect(&fDM, &TDMMain::SettingsRequested, this, [this] { ShowSettings("mailreceiver"); });
}

void TSession::ShowSettings(const char* field)
{
    if (fDM.DoClose())
        return;
    fMain.BringToFront();
    TfrProperties::Show(&fMain, {TelephonyParts(fDM.Parts), fDM.Parts.Geo, &fDM}, field);
}

void TSession::CheckDatabase(const TStages::TDone& done)
{
    fDM.Maintenance.CheckIntegrety(this, [this, done](bool isSound) {
        // Goes on without a question if the database is sound or DoClose() is true. Otherwise
        // `done` is called only when the dealer chooses to continue; the other way out leaves this
        // stage unfinished.
        if (isSound || fDM.DoClose())
            return done({});
        const TRunParts& parts = fDM.Parts;
        ShowIntegrityFailure(
            &fMain, parts.Translation, parts.Folders, parts.Platform.Desktop(), [done] { done({}); },
            [this] { emit Abandoned(); });
    });
}

void TSession::ShowUpdate(const TUpdateInfo& update)
{
    if (fUpdateWindow || fDM.DoClose())
        return;
    fUpdateWindow = new TFormUpdate(fDM.Parts.Translation, fDM.Parts.Platform.Desktop(), update, &fMain);
    // `finished` comes after accepting and rejecting alike, so the chosen days are stored either
    // way.
    connect(fUpdateWindow, &QDialog::finished, this,
            [this] { fDM.Parts.Settings.Set(&TProperties::UpdateIgnoreDays, fUpdateWindow->IgnoreDays()); });
    fUpdateWindow->open();
}
