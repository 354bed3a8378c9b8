/*
 * Wires the services of a run together, starts them in steps and winds them down. The constructor
 * makes all connections, `AttachWindow` brings in the lists and the housekeeping, and `StartFeed`
 * comes last. From then on, listed offers go out from `Intake` to the seller calls, the announcer,
 * the remote senders and the price ranking. `Shutdown` stops the services and then waits for the
 * reports, the lists and the backup before it emits `ShutdownDone`. `fDoClose` is set once and
 * never taken back; it keeps the feed from starting again.
 */
#include "dm_main.h"

#include "alerts/offer_address.h"
#include "base/dates.h"
#include "db/db_backup.h"
#include "ui/gui_utils.h"
#include "ui/task_dialog.h"
#include "ui/wait_form.h"

namespace {

/// How long the logout and the last reports may hold the exit up.
constexpr auto ReportPatience = 2s;

/// A function that calls `action` the `count`th time that it, or any copy of it, is called.
std::function<void()> OnCall(int count, std::function<void()> action)
{
    // The count is shared because `std::function` copies what it holds; a plain number would be
    // counted down by each copy on its own. With a count of 3, the third call reaches 0 and acts,
    // and a fourth reaches -1 and does nothing.
    return [left = std::make_shared<int>(count), action = std::move(action)] {
        if (--*left == 0)
            action();
    };
}

} // namespace

// Members are made in the order of the header, whatever the order here. The callback given to
// `DataHandling` reads `Searches`, which is made later, so it must not be called before the
// constructor is through with its members.
TDMMain::TDMMain(TRunParts parts)
    : Parts(std::move(parts)),
      FileCache(Parts.Folders.GetVURCacheDir(), Parts.Clock),
      Switches(Parts),
      Reloader(Parts.Settings, Parts.ServerData),
      Calls(Parts, Lists, Switches, Reloader),
      Counters(Parts.Translation),
      Pictures(Parts, FileCache),
      Maintenance(Parts),
      SavedLists(Parts, Lists, Maintenance, FileCache, Pictures),
      Recorder(Parts, Lists),
      Intake(Parts, Lists, PlgHandling, Recorder),
      Removal(Parts, Lists, FileCache, Recorder),
      TooManyNotice(Parts.Translation, Lists, Removal),
      Sounds(Parts, Switches),
      Notifications(Parts, Lists),
      Announcer(Parts, Lists, Pictures, Sounds, Notifications),
      DataHandling(
          Parts.Settings, Parts.ServerData.GetServerData(), Parts.Folders, Parts.Geo, Parts.Account.Token(),
          Parts.Clock, [this](TSearchEntryType type) { return Searches.ActiveSearches(type); }, Intake),
      Searches(Parts.DB, Lists, DataHandling, Parts.Clock),
      Updates(Parts),
      Housekeeping(Parts, SavedLists, Maintenance),
      Parking(Parts, Lists, FileCache, Pictures),
      ParkingChecks(Parts, Lists),
      Reminders(Parts, Lists, Parking)
{
    PlgHandling.LoadPluginsFromDirectoy(Parts.Folders.ProgramFile("plugins"), true);
    ConnectRoad();
    ConnectRemoteNotifications();
    ConnectPrices();
    ConnectStatistics();
    ConnectMessages();
    ConnectWatchLists();
    ConnectPowerEvents();
}

void TDMMain::ReloadProperties()
{
    const TProperties& settings = Parts.Properties();
    // Notes the new interval and compares the old one with it in one step. Only a real change
    // restarts the timer; otherwise each reload would put the next mail off by a whole interval.
    if (std::exchange(fMailNotifyInterval, settings.MailNotifyInterval) != settings.MailNotifyInterval)
        Switches.RestartMailTimer();
    // A listener started since the last registration gets one too.
    GrowlNotifyClient.RegisterApplication();
    ApplyHotKeys();
}

void TDMMain::ApplyHotKeys()
{
    const TProperties& settings = Parts.Properties();
    // Before a window is attached, and after it is gone, there are no lists to set.
    if (!Lists.IsAttached())
        return;
    // Looks through the window at any depth. With the setting off only the ranked lists keep their
    // hot keys; with it on, all get them but those of the modes `dmSearches` and `dmEasyAutosale`.
    for (TVURDataList* list : Lists.Window()->findChildren<TVURDataList*>()) {
        const TDataMode mode = list->Setup().DataMode;
        // The rated and the TOP list have their hot keys whatever the setting.
        list->SetEnableHotKeys(mode == dmRanked ||
                               (settings.EnableHotKeys && mode != dmSearches && mode != dmEasyAutosale));
    }
}

void TDMMain::ConnectRoad()
{
    connect(&Parts.Settings, &TPropertiesHandling::Changed, this, [this] { DataHandling.FollowSettings(); });
    // Qt calls the slots of a signal in the order in which they were connected. For a listed offer
    // the seller call therefore comes before the announcement, and both come before the remote
    // notifications and the price ranking, which the constructor connects later.
    connect(&Intake, &TOfferIntake::OfferListed, &Calls, &TSellerCalls::DirectCall);
    connect(&Intake, &TOfferIntake::OfferListed, &Announcer, &TAnnouncer::Announce);
    connect(&Intake, &TOfferIntake::Counted, &Counters, &TVehicleCounters::Add);
    connect(&Intake, &TOfferIntake::TooMany, &TooManyNotice, &TTooManyNotice::ShowTooMany);
}

void TDMMain::ConnectRemoteNotifications()
{
    connect(&Intake, &TOfferIntake::OfferListed, this, [this](const TListedOffer& listed) {
        // The flag of the offer and the switch must both be on at this moment. An offer listed
        // while the switch is off is not collected, and is not made up for when it is turned on.
        if (listed.Flags.DoAppNotify && Switches.EnableAppNotify())
            AppNotifyClient.Add(listed.Offer);
        if (listed.Flags.DoEMailNotify && Switches.EnableMails())
            MailNotify.Add(listed.Offer);
    });
    // A closed loop: the timer asks for a send, and `Sent` starts the next wait. The pause is thus
    // counted from `Sent`, not from the moment the send was due. If the switch was turned off
    // meanwhile, the restart does nothing.
    connect(&Switches, &TAlertSwitches::AppNotifyDue, &AppNotifyClient, &TBatchSender::Send);
    connect(&Switches, &TAlertSwitches::MailNotifyDue, &MailNotify, &TBatchSender::Send);
    connect(&AppNotifyClient, &TBatchSender::Sent, &Switches, &TAlertSwitches::RestartAppNotifyTimer);
    connect(&MailNotify, &TBatchSender::Sent, &Switches, &TAlertSwitches::RestartMailTimer);
    connect(&Notifications, &TNotifications::GrowlMessage, &GrowlNotifyClient, &TGrowlNotification::SendNotification);
}

void TDMMain::ConnectPrices()
{
    // Both price services wait for the account's answer. This runs again at every later answer,
    // which the housekeeping asks for regularly, so a changed `EnableTOPOffers` is taken over
    // then.
    connect(&Parts.Account, &TServerHandling::OnGetUserData, this, [this] {
        PriceRanking.SetEnabled(true);
        TOPOffers.SetEnabled(Parts.Properties().EnableTOPOffers);
    });
    connect(&Intake, &TOfferIntake::OfferListed, &PriceRanking, &TVURPriceRanking::HoldBack);
    connect(&PriceRanking, &TVURPriceRanking::NewRankedEntry, this, [this](const TDataEntry& offer) {
        if (Switches.EnableMails() && Parts.Properties().MailNotificationUseRankedData)
            MailNotify.AddAVGPriceIfExists(offer.IntID, offer.RankedCosts);
        // Asked for with every newly ranked offer, whether or not its price went into a mail.
        Sounds.Play(TAlertSound::RatedOffer);
    });
    connect(&Housekeeping, &THousekeeping::UserCheck, &PriceDefinitionsUpdate,
            &TVURPriceDefinitionsUpdate::CheckDefinitionsUpdate);
}

void TDMMain::ConnectStatistics()
{
    // Serves both the regular report and the last one at shutdown. The reset right after the
    // hand-over keeps a count from being reported twice.
    const auto report = [this] {
        Parts.Account.SetUserPlatformsCount(PlatformStatCounter.AsString());
        PlatformStatCounter.Reset();
    };
    connect(&Housekeeping, &THousekeeping::StatisticsDue, this, report);
    connect(this, &TDMMain::ShuttingDown, this, report);
}

void TDMMain::ConnectMessages()
{
    // For writes whose every failure is shown. What repeats by itself goes through
    // `ShowFailureOnce` instead, and needs a success signal that clears its entry.
    const auto couldNotSave = [this](const TError& failure) {
        ShowFailure(Msg::CouldNotSave, DatabaseFailure(failure));
    };
    connect(&Searches, &TSavedSearches::StoreFailed, this, couldNotSave);
    connect(&Searches, &TSavedSearches::ReadFailed, this,
            [this](const TError& failure) { ShowFailure(Msg::SearchesNotRead, DatabaseFailure(failure)); });
    connect(&Removal, &TVehicleRemoval::WriteFailed, this, couldNotSave);
    connect(&Parking, &TVehicleParking::WriteFailed, this, couldNotSave);
    connect(&Reminders, &TReminders::WriteFailed, this, couldNotSave);
    connect(&ParkingChecks, &TParkingChecks::WriteFailed, this,
            [this](const TError& failure) { ShowFailureOnce(Msg::CouldNotSave, DatabaseFailure(failure)); });
    // Ends the series: after a write that got through, the next failure is shown again, even for a
    // reason already told.
    connect(&ParkingChecks, &TParkingChecks::Written, this, [this] { fLastingFailures.erase(Msg::CouldNotSave); });
    connect(&Recorder, &TOfferRecorder::WriteFailed, this,
            [this](const TError& failure) { ShowFailureOnce(Msg::OffersNotRecorded, DatabaseFailure(failure)); });
    connect(&Recorder, &TOfferRecorder::Written, this, [this] { fLastingFailures.erase(Msg::OffersNotRecorded); });
    connect(&Housekeeping, &THousekeeping::AutoSaveFailed, this, [this](const TError& failure) {
        ShowFailureOnce(Msg::ListsNotSaved, Parts.Translation.GetFailure(failure));
    });
    connect(&Maintenance, &TDBMaintenance::PlanSetAside, this, [this](const QString& file, bool isUndoStuck) {
        ShowFailure(isUndoStuck ? Msg::BackupUndoStuck : Msg::BackupPlanSetAside, file);
    });
    connect(&Housekeeping, &THousekeeping::AutoSaved, this, [this] { fLastingFailures.erase(Msg::ListsNotSaved); });
    // The quit's backup is tried again at the next start, which says it where it fails again.
    connect(&Maintenance, &TDBMaintenance::BackupFailed, this, [this](const TError& reason) {
        if (!fDoClose)
            ShowFailureOnce(Msg::BackupFailed, Parts.Translation.GetFailure(reason));
    });
    connect(&Maintenance, &TDBMaintenance::BackupMade, this, [this] { fLastingFailures.erase(Msg::BackupFailed); });
    connect(&Switches, &TAlertSwitches::MailAddressMissing, this, [this] {
        TGUIUtils::ShowWarning(Lists.Window(), Parts.Translation.GetMSG(Msg::MailAddressMissing),
                               [this] { emit SettingsRequested(); });
    });
}

void TDMMain::ConnectWatchLists()
{
    // These follow the check of the price definitions, connected earlier to the same signal.
    // Reminders are looked at before the parked cars are checked again.
    connect(&Housekeeping, &THousekeeping::UserCheck, &Reminders, &TReminders::CheckReminders);
    connect(&Housekeeping, &THousekeeping::UserCheck, &ParkingChecks, &TParkingChecks::CheckParkingEntries);
    connect(&ParkingChecks, &TParkingChecks::ParkingEntryUpdate, &Announcer, &TAnnouncer::AnnounceParked);
}

void TDMMain::ConnectPowerEvents()
{
    const ISystemEvents* events = &Parts.Platform.Events();
    connect(events, &ISystemEvents::Suspending, this, [this] { DataHandling.Stop(smAll); });
    // Nobody is left to answer the question after a failed save, and the session does not wait for long.
    connect(events, &ISystemEvents::SessionEnding, this, [this] {
        // The flag must be set before the question is rejected: its cancel handler asks for a save
        // in full, and `SaveAtExit` turns that into a quiet one only if it finds the flag.
        fIsSessionEnding = true;
        if (fSaveQuestion)
            fSaveQuestion->reject();
    });
    // No connection survives a sleep, and not every sleep is announced.
    connect(events, &ISystemEvents::Resumed, this, [this] {
        // Stops first even if no suspend was seen, so that the start below builds new connections.
        // A computer that wakes before `StartFeed`, or during the shutdown, gets no feed.
        DataHandling.Stop(smAll);
        if (fIsFeedStarted && !fDoClose)
            DataHandling.Start(smAll);
    });
}

void TDMMain::AttachWindow(IMainWindow& window)
{
    Lists.Attach(&window);
    // The lists are detached before the services stop, so that none of them gets at a list of the
    // dying window through `Lists` while it winds down.
    connect(&window.Window(), &QObject::destroyed, this, [this] {
        Lists.Attach(nullptr);
        StopServices();
    });
    for (const TSearchEntryType type : VehicleCategories) {
        Pictures.Serve(Lists.Cars(type));
        Pictures.Serve(Lists.Parking(type));
    }
    Pictures.Serve(Lists.Ranked());
    Pictures.Serve(Lists.TopOffers());
    Housekeeping.Start();
}

void TDMMain::StartFeed()
{
    // The shutdown may have begun while the lists were still being restored; the feed then stays
    // off.
    if (fDoClose)
        return;
    fIsFeedStarted = true;
    DataHandling.Start(smAll);
    DataHandling.FetchAuctions();
}

QString TDMMain::GetURL(const TDataEntry& offer) const
{
    // The leading `::` picks the free function; the bare name would find this method.
    return ::GetURL(offer, offer.GetURL(Parts.Properties().BrowserForceDesktopView),
                    Parts.ServerData.GetServerData().Server, Parts.Clock.Now());
}

void TDMMain::Shutdown(TListSaving saving)
{
    // `StopServices` sets this flag, and also runs when the window is destroyed. After that a call
    // returns here too, and neither `ListsSettled` nor `ShutdownDone` follows.
    if (fDoClose)
        return;
    StopServices();
    TooManyNotice.Close();
    Switches.Close();
    // Sends off the last platform counts, so it must come before the logout.
    emit ShuttingDown();
    Parts.Account.SetLoggedOut();

    // The reports, the lists and the backup take their time side by side.
    const std::function<void()> oneDone = OnCall(3, [this] {
        // Reached by the third call of `oneDone`: the reports, the lists and the maintenance make
        // one each. Whoever adds another task to wait for must raise the count, or the end is
        // announced too early; a task that never calls would hold it up for good.
        Parts.Settings.Set(&TProperties::LastShutdown, LocalClockToUnix(Parts.Clock.Now()));
        emit ShutdownDone();
    });
    // Called by whichever comes first, the finished reports or the end of the patience. The later
    // call has no effect, so the reports count once among the three.
    const std::function<void()> reportsDone = OnCall(1, oneDone);
    Parts.Account.AfterReports(this, reportsDone);
    Parts.Clock.After(ReportPatience, this, reportsDone);
    // What is being recorded as the feed stops still joins the lists, and is saved with them.
    Intake.AfterRecorded(this, [this, saving, oneDone] { SaveAtExit(saving, oneDone); });
    Maintenance.MakeDBBackup(BackupInterval + 1s);
    // Asked for after the backup has been requested, so that the wait covers it.
    Maintenance.AfterWork(this, oneDone);
}

void TDMMain::StopServices()
{
    // Set before anything stops, so that a handler running meanwhile already sees that the run is
    // ending.
    fDoClose = true;
    Intake.DoClose();
    Searches.DoClose();
    Calls.DoClose();
    DataHandling.Stop(smAll);
    Housekeeping.Stop();
    Parking.Stop();
    ParkingChecks.Stop();
    Reminders.Close();
    Announcer.DropWaiting();
    Pictures.Stop();
    SavedLists.DoClose();
    Notifications.Close();
    GrowlNotifyClient.Stop();
    MailNotify.Stop();
    AppNotifyClient.Stop();
    PriceRanking.Stop();
    TOPOffers.Stop();
    PriceDefinitionsUpdate.Stop();
}

void TDMMain::SaveAtExit(TListSaving saving, const std::function<void()>& done)
{
    // Even without a save the lists must be settled, as `ShutdownDone` waits for this call.
    if (saving == TListSaving::None) {
        SettleLists(done);
        return;
    }
    if (saving == TListSaving::Quietly || fIsSessionEnding) {
        // A failure is left as a notification and does not hold up the exit: `SettleLists` runs
        // either way.
        SavedLists.SaveVehicles(true, this, [this, done](const TStatus& status) {
            if (!status)
                Parts.Platform.Notifier().Show("listsnotsaved", Parts.Translation.GetMSG(Msg::ListsNotSaved),
                                               Parts.Translation.GetFailure(status.Error()));
            SettleLists(done);
        });
        return;
    }

    fWaitForm = std::make_unique<TWaitForm>(Parts.Translation, Parts.Translation.GetMSG(Msg::SavingLists), false);
    // The window stays until the lists are saved, but takes no more work.
    fWaitForm->setWindowModality(Qt::ApplicationModal);
    fWaitForm->show();
    SavedLists.SaveVehicles(false, this, [this, done](const TStatus& status) {
        // The form goes first, since an application-modal window left open would block the
        // question that may follow. The session can have begun to end while the save ran, so the
        // flag is read anew; the quiet attempt that follows asks nothing.
        fWaitForm.reset();
        if (status)
            SettleLists(done);
        else if (fIsSessionEnding)
            SaveAtExit(TListSaving::Quietly, done);
        else
            AskAfterFailedSave(Parts.Translation.GetFailure(status.Error()), done);
    });
}

void TDMMain::AskAfterFailedSave(const QString& reason, const std::function<void()>& done)
{
    const auto text = [this](Msg message) { return Parts.Translation.GetMSG(message); };
    // `done` is captured by value because the question outlives this call. However many rounds of
    // saving and asking follow, the copies share one counter, and only the round that settles the
    // lists calls it.
    const auto again = [this, done] { SaveAtExit(TListSaving::InFull, done); };
    TTaskDialogContent content = {.Caption = text(Msg::CloseCaption),
                                  .Title = text(Msg::ListsNotSaved),
                                  .Text = reason + "\n\n" + text(Msg::ListsNotSavedAtExit),
                                  .Icon = QStyle::SP_MessageBoxWarning};
    content.Commands = {
        {text(Msg::TryAgain), text(Msg::SaveListsAgainHint), again},
        {text(Msg::QuitWithoutLists), text(Msg::QuitWithoutListsHint), [this, done] { SettleLists(done); }},
    };
    // Closing the question loses nothing.
    content.OnCancel = again;
    // A `QPointer` turns null by itself once the dialog is deleted, so the handler of the
    // session's end can test it at any time.
    fSaveQuestion = TTaskDialog::Show(Lists.Window(), std::move(content));
}

void TDMMain::SettleLists(const std::function<void()>& done)
{
    // Emitted before `done`, which may be the last of the three calls and emit `ShutdownDone` at
    // once.
    emit ListsSettled();
    done();
}

// Goes from the gravest finding to the mildest: the file has moved, was emptied, lacks tables, is
// corrupt, or is none of these. Lacking tables and a plain failure return early; the other three
// may get a sentence about the backup that the next start offers.
QString TDMMain::DatabaseFailure(const TError& failure) const
{
    const QString reason = Parts.Translation.GetFailure(failure);
    // The window's connection holds the file as it was opened, and is asked about it as it is now.
    const bool hasMoved = Parts.DB.DB.HasFileMoved();
    // A moved file is not looked into; the empty value stands in, and `isEmptied` stays false.
    const TDBFileKind open = hasMoved ? TDBFileKind() : TDBFileKind::OfOpen(Parts.DB.DB);
    // Emptied or overwritten in place by another program, which the engine tells only as a table that is missing.
    const bool isEmptied = !hasMoved && open.IsLost();
    if (!hasMoved && !isEmptied && !open.LackedTables.isEmpty())
        return Parts.Translation.GetMSG(Msg::DatabaseLacksTables, {open.LackedTables.join(", ")});
    if (!hasMoved && !isEmptied && !Parts.DB.DB.IsCorrupt())
        return reason;
    QString text = hasMoved    ? Parts.Translation.GetMSG(Msg::DatabaseMoved)
                   : isEmptied ? Parts.Translation.GetMSG(Msg::DatabaseEmptied)
                               : reason + "\n\n" + Parts.Translation.GetMSG(Msg::DatabaseDamaged);
    // A file put in the place of the moved one is what the next start opens, unless it holds nothing of the program's.
    const TDBBackup backup(Parts.DB.DBPath, Parts.Folders.GetVURBackupDir());
    // For an emptied or damaged file, the existence of any backup is enough.
    if (hasMoved ? backup.IsDatabaseLost() : backup.HasAnyBackup())
        text += u' ' + Parts.Translation.GetMSG(Msg::NextStartOffersBackup);
    return text;
}

void TDMMain::ShowFailure(Msg message, const QString& reason, std::function<void()> onClosed)
{
    TGUIUtils::ShowErrorBeside(Lists.Window(), Parts.Translation.GetMSG(message) + "\n\n" + reason,
                               std::move(onClosed));
}

/// For what runs by itself, and would fail again and again: each failure is said once while failures of its kind last,
/// that is until a write of the same kind gets through, also where two of them take turns.
void TDMMain::ShowFailureOnce(Msg message, const QString& reason)
{
    // `insert` reports true only for a reason not yet in the set. If the reasons A, B, A, B arrive
    // in turn, A and B are shown once each; after a success has erased the entry, A is shown
    // again.
    if (fLastingFailures[message].insert(reason).second)
        ShowFailure(message, reason);
}
