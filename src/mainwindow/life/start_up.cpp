#include "start_up.h"

#include "base/version.h"
#include "mainwindow/window_parts.h"
#include "ui/gui_utils.h"

namespace {

constexpr int FirstListPercent = 87;
/// How long "done" stands in the progress window, so that it is read.
constexpr auto DoneShown = 750ms;

constexpr TPerCategory<Msg> RestoringTexts = {
    Msg::RestoringPKW,     Msg::RestoringTumbril, Msg::RestoringTruckSmall, Msg::RestoringTruckBig,
    Msg::RestoringTrailer, Msg::RestoringTractor, Msg::RestoringCamper,     Msg::RestoringBike,
};

} // namespace

TStartUp::TStartUp(const TWindowParts& parts) : fParts(parts), fStatus(parts.Translation(), &parts.Window)
{
    AddPreparing();
    AddRestoring();

    TDMMain& dm = parts.DM;
    AddProgress(Unlock, Msg::StartUpDone);
    Add(Unlock, [this](const TDone& done) { fParts.Clock().After(DoneShown, this, [done] { done({}); }); });
    AddStep(Unlock, [this] {
        SetLocked(false);
        ShowErrors();
    });
    AddStep(RestoreSwitches, [&dm] { dm.Switches.Restore(); });
    // The missed cars that were handed over are listed before the feed brings new ones.
    Add(StartFeed, [this, &dm](const TDone& done) { dm.Intake.AfterRecorded(this, [done] { done({}); }); });
    AddStep(StartFeed, [&dm] {
        dm.StartFeed();
        dm.Updates.CheckAtStart();
    });

    connect(this, &TStages::Aborted, this, [this] { SetLocked(false); });
    connect(this, &TStages::Failed, this, [this](const TError& reason) {
        fErrors << fParts.Translation().GetFailure(reason);
        if (!fIsLocked)
            ShowErrors();
    });
}

void TStartUp::ShowProgress()
{
    if (fIsLocked)
        fStatus.ShowCentred();
}

void TStartUp::AddProgress(int percent, Msg text)
{
    AddStep(percent, [=, this] { fStatus.UpdateProgress(percent, fParts.Translation().GetMSG(text)); });
}

void TStartUp::AddPreparing()
{
    AddStep(CheckDatabase, [this] {
        SetLocked(true);
        fStatus.UpdateProgress(1, fParts.Translation().GetMSG(Msg::Initializing));
    });
    AddStep(1, [this] {
        TServerHandling& account = fParts.DM.Parts.Account;
        account.GetUserData();
        account.SetUserVersion(GetVersion());
        account.SetUserLang(fParts.Properties().SelectedLanguage);
    });
    AddProgress(15, Msg::Initializing);
    Add(15, [this](const TDone& done) { fParts.DM.Maintenance.Clean(this, [done] { done({}); }); });
}

void TStartUp::AddRestoring()
{
    TDMMain& dm = fParts.DM;
    AddProgress(25, Msg::LoadingSearches);
    AddProgress(45, Msg::LoadingWatchLists);
    AddProgress(70, Msg::PreparingLists);
    AddProgress(85, Msg::ReadingServerData);
    for (const TSearchEntryType type : VehicleCategories) {
        Add(25, [&dm, type](const TDone& done) { done(dm.Searches.Reload(type)); });
        Add(45, [this, &dm, type](const TDone& done) { dm.SavedLists.RestoreParking(type, this, done); });

        const int percent = FirstListPercent + type;
        AddProgress(percent, RestoringTexts[type]);
        // A row whose feed id the last run could not record is recorded before the feed can bring it again.
        Add(percent, [this, &dm, type](const TDone& done) {
            dm.SavedLists.RestoreVehicles(type, this, [&dm, type, done](const TStatus& status) {
                dm.Recorder.RecordRestored(type);
                done(status);
            });
        });
    }
}

void TStartUp::SetLocked(bool isLocked)
{
    fIsLocked = isLocked;
    if (!isLocked)
        fStatus.hide();
    emit LockChanged(isLocked);
}

void TStartUp::ShowErrors()
{
    if (fErrors.isEmpty())
        return;
    fErrors.removeDuplicates();
    TGUIUtils::ShowError(&fParts.Window, fParts.Translation().GetMSG(Msg::StartUpIncomplete) + "\n\n" +
                                             std::exchange(fErrors, {}).join(u'\n'));
}
