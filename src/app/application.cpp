#include "application.h"

#include "app/database_rescue.h"
#include "app/login_dialog.h"
#include "app/session.h"
#include "app/settings/settings_dialog.h"
#include "app/welcome_dialog.h"
#include "base/files.h"
#include "db/db_backup.h"
#include "db/db_handling.h"
#include "ui/gui_utils.h"
#include "ui/labeling.h"
#include "ui/skins.h"

#include <QScreen>

namespace {

/// A restart for a restore begins while the process that asked for it is still ending.
constexpr auto RestartPatience = 15s;

TPropertiesHandling::TPostalLookup PostalLookup(const TResult<TGeoHandling>& geo)
{
    return [&geo](const QString& postalCode, double& lat, double& lon) {
        const std::optional<TGeoPosition> position = geo ? geo->GetLatLonFromPLZ(postalCode) : std::nullopt;
        if (position) {
            lat = position->Lat;
            lon = position->Lon;
        }
        return position.has_value();
    };
}

} // namespace

TApplication::TApplication(const TFolders& folders, IPlatform& platform, IClock& clock)
    : fFolders(folders),
      fPlatform(platform),
      fClock(clock),
      fInstance(folders),
      fGeo(TGeoHandling::Open(folders.Program)),
      fValueLists(TDBSearchesHandling::Open(folders.Program)),
      fSettings(folders, PostalLookup(fGeo)),
      fServerData(folders),
      fTranslation(folders.ProgramFile("lang"), fSettings.GetProperties().SelectedLanguage, TBranding::Load(folders)),
      fAccount(fSettings, fServerData, clock)
{
    TLabeling::LabelApplication(fTranslation.Branding());
    ApplySkin(fSettings.GetProperties().SelectedSkin);
    // Dialogs open in the middle of their owner.
    fDialogOwner.setGeometry(fDialogOwner.screen()->availableGeometry());

    connect(&fSettings, &TPropertiesHandling::Changed, this, &TApplication::FollowSettings);
    connect(&fSettings, &TPropertiesHandling::WriteFailed, this, &TApplication::ReportWriteFailure);
    connect(&fAccount, &TServerHandling::WriteFailed, this, &TApplication::ReportWriteFailure);
    connect(&platform.Events(), &ISystemEvents::SessionEnding, this, [this] {
        if (!fSession)
            emit Finished(EXIT_SUCCESS);
    });
}

TApplication::~TApplication() = default;

void TApplication::Start(const QStringList& arguments)
{
    if (const TStatus created = fFolders.CreateUserFolder(); !created)
        return Fail(fTranslation.GetMSG(Msg::NoDataFolder, {fTranslation.GetFailure(created.Error())}));

    const bool restores = HasRestoreSwitch(arguments);
    if (!fInstance.Acquire(restores ? RestartPatience : 0s)) {
        fInstance.Send({});
        emit Finished(EXIT_SUCCESS);
        return;
    }
    // Only the one running instance may tidy up after the saves of one that was killed.
    RemoveUnfinishedWrites(fFolders.User, TFolders::OwnFolders());
    if (const TOpenToOthers open = fFolders.NotSaidBefore(fFolders.KeepToOwner()); !open.IsEmpty())
        ReportOpenFiles(open);
    if (!fGeo || !fValueLists)
        return Fail(
            fTranslation.GetMSG(Msg::DamagedInstallation, {(fGeo ? fValueLists.Error() : fGeo.Error()).Message}));

    if (restores)
        DoRestore(
            &fDialogOwner, fTranslation, fFolders, [this] { Welcome(); }, [this] { emit Finished(EXIT_SUCCESS); });
    else
        Welcome();
}

void TApplication::FollowSettings(const TProperties& before)
{
    const TProperties& now = fSettings.GetProperties();
    if (now.SelectedSkin != before.SelectedSkin)
        ApplySkin(now.SelectedSkin);
    if (now.SelectedLanguage != before.SelectedLanguage)
        fTranslation.SetLanguage(now.SelectedLanguage);
}

void TApplication::ReportWriteFailure(const TError& failure)
{
    // Once is enough: the settings are written all day, and would fail every time.
    if (std::exchange(fWriteFailureReported, true))
        return;
    // From the event loop, so that the box opens above the window that follows the change. It stands on every
    // question that opens after it too, such as the one after a failed save of the lists at the quit.
    fClock.After(0ms, this, [this, reason = fTranslation.GetFailure(failure)] {
        QWidget* owner = fSession ? &fSession->Window() : &fDialogOwner;
        TGUIUtils::KeepAnswerable(TGUIUtils::ShowWarning(owner, fTranslation.GetMSG(Msg::SettingsNotSaved, {reason})));
    });
}

void TApplication::ReportOpenFiles(const TOpenToOthers& open)
{
    const auto named = [](const QStringList& paths) {
        constexpr qsizetype MostNamed = 5;
        QStringList shown = paths.first(std::min(paths.size(), MostNamed));
        if (paths.size() > MostNamed)
            shown << "…";
        return shown.join(u'\n');
    };
    // From the event loop, so that the box opens beside the window that comes next instead of holding it up.
    fClock.After(0ms, this, [this, unchanged = named(open.Unchanged), shared = named(open.Shared)] {
        if (!unchanged.isEmpty())
            TGUIUtils::ShowWarning(&fDialogOwner, fTranslation.GetMSG(Msg::DataFolderNotPrivate, {unchanged}));
        if (!shared.isEmpty())
            TGUIUtils::ShowWarning(&fDialogOwner, fTranslation.GetMSG(Msg::DataFolderShared, {shared}));
    });
}

void TApplication::Welcome()
{
    if (!NeedsWelcome(fFolders, fSettings.GetProperties()))
        return Login();

    auto* dialog = new TWelcomeDialog(fTranslation, fSettings, *fGeo, &fDialogOwner);
    connect(dialog, &QDialog::rejected, this, [this] { emit Finished(EXIT_SUCCESS); });
    connect(dialog, &QDialog::accepted, this, [this] {
        if (const TStatus marked = MarkWelcomeDone(fFolders); !marked)
            ReportWriteFailure(marked.Error());
        Login();
    });
    dialog->show();
}

void TApplication::Login()
{
    auto* dialog = new TLoginDialog(fTranslation, fSettings, fAccount, fServerData.Path(), &fDialogOwner);
    connect(dialog, &QDialog::rejected, this, [this] { emit Finished(EXIT_SUCCESS); });
    connect(dialog, &QDialog::accepted, this, &TApplication::OpenDatabase);
    connect(dialog, &TLoginDialog::SettingsRequested, this, [this, dialog] {
        TfrProperties::Show(dialog, {{fPlatform, fClock, fSettings, fServerData, fTranslation}, *fGeo});
    });
    dialog->show();
}

void TApplication::OpenDatabase()
{
    const auto end = [this] { LogOut(); };
    const TDBBackup backup(fFolders.GetVURDBFile(), fFolders.GetVURBackupDir());
    switch (backup.AtTheStart()) {
    case TDBStartStep::Open:
        break;
    case TDBStartStep::FinishRestore:
        // The dealer has already chosen that restore, in the run that ended in the middle of it.
        return FinishRestore(
            &fDialogOwner, fTranslation, fFolders, [this] { OpenDatabase(); }, end);
    case TDBStartStep::Rescue:
        return ShowLostDatabase(
            &fDialogOwner, fTranslation, fFolders, fPlatform.Desktop(), fClock.Now(), [this] { OpenDatabase(); }, end);
    }

    // Another process may hold the file for a while, and the start waits for it as long as a worker would.
    fDB = std::make_unique<TDBHandling>(fFolders.GetVURDBFile(), fClock, WorkerPatience);
    fDB->DB.SetOneWaitPerLock(true);
    TStatus opened = fDB->OpenStatus();
    if (opened)
        opened = fDB->CheckDBStructure(fSettings.GetProperties().LocationPostalcode());
    if (opened) {
        fDB->DB.SetPatience(UIPatience);
        return OpenSession();
    }

    const bool isBusy = fDB->DB.IsBusy();
    fDB.reset();
    if (isBusy)
        return ShowDatabaseBusy(
            &fDialogOwner, fTranslation, fTranslation.GetFailure(opened.Error()), [this] { OpenDatabase(); }, end);
    ShowOpenFailure(&fDialogOwner, fTranslation, fFolders, fPlatform.Desktop(), fTranslation.GetFailure(opened.Error()),
                    end);
}

void TApplication::OpenSession()
{
    fSession = std::make_unique<TSession>(
        TRunParts{fFolders, *fGeo, fPlatform, fClock, fSettings, fServerData, fTranslation, fAccount, *fDB},
        *fValueLists);
    connect(fSession.get(), &TSession::Abandoned, this, &TApplication::LogOut);
    connect(&fInstance, &TSingleInstance::StartedAgain, fSession.get(), &TSession::BringToFront);
    connect(&fInstance, &TSingleInstance::PayloadReceived, fSession.get(), &TSession::HandOver);
    connect(fSession.get(), &TSession::Ended, this, [this] { emit Finished(EXIT_SUCCESS); });
}

void TApplication::LogOut()
{
    fAccount.SetLoggedOut();
    fAccount.AfterReports(this, [this] { emit Finished(EXIT_SUCCESS); });
}

void TApplication::Fail(const QString& message)
{
    TGUIUtils::ShowError(&fDialogOwner, message, [this] { emit Finished(EXIT_FAILURE); });
}
