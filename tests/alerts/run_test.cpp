#include "base/dates.h"
#include "data_module_fixture.h"
#include "support/feed/open_search.h"
#include "support/stored/stored.h"

namespace {

class Running : public TDataModuleTest
{
protected:
    // Waits until the account's answer has been taken in, because switches and update checks
    // depend on it.
    void GetAccountAnswer()
    {
        const TSignalCount answers(&Account, &TServerHandling::OnGetUserData);
        Account.GetUserData();
        EXPECT_TRUE(answers.Reaches(1));
    }

    // Writes the searches to the database first and lets the list read them, so the rows carry
    // stored ids. Returns all rows of the category, not only the new ones.
    TRowHandles AddSearches(TSearchEntryType type, int count)
    {
        for (int number = 0; number < count; ++number)
            EXPECT_TRUE(DB.Searches.AddSearchEntry(SampleSearch(type, number)));
        EXPECT_TRUE(DM->Searches.Reload(type));
        return Window->MasksList(type).Rows();
    }

    bool IsLoggedIn() { return StandIn.Control("account").value("loggedin").toBool(); }
};

TEST_F(Running, SwitchesComeBackAsTheyStood)
{
    // No mail address is set by hand here, so the account's answer comes first. The next test,
    // without that answer, sees the mail switch go back to off.
    GetAccountAnswer();
    DM->Switches.Restore();
    DM->Switches.SetDirectCallStatus(false);
    DM->Switches.SetMailStatus(true);
    Shutdown(TListSaving::None);

    Restart();
    const TAlertSwitches& switches = DM->Switches;
    // A new start leaves the switches off until Restore is called, whatever was saved.
    EXPECT_FALSE(switches.EnableSounds() || switches.ShowHints());
    DM->Switches.Restore();
    EXPECT_TRUE(switches.EnableSounds() && switches.EnableMails() && switches.ShowHints());
    EXPECT_FALSE(switches.DirectCallStatus() || switches.EnableAppNotify());

    // The hints are no setting: every start has them on.
    const TSignalCount changes(&DM->Switches, &TAlertSwitches::Changed);
    DM->Switches.SetHintsStatus(false);
    EXPECT_FALSE(switches.ShowHints());
    EXPECT_EQ(changes.Count, 1);
}

TEST_F(Running, MailWithoutAnAddressGoesBackToOffAndLeadsToTheSettings)
{
    const TSignalCount changes(&DM->Switches, &TAlertSwitches::Changed);
    const TSignalCount settings(DM.get(), &TDMMain::SettingsRequested);
    DM->Switches.SetMailStatus(true);
    EXPECT_FALSE(DM->Switches.EnableMails());
    // One signal is enough to tell a button that was just pressed that the switch stands at off
    // again.
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::MailAddressMissing));
    // The settings are asked for once the message box has been answered.
    EXPECT_TRUE(settings.Reaches(1));
}

TEST_F(Running, NotificationTimersRunWhileTheirSwitchIsOn)
{
    const TSignalCount mails(&DM->Switches, &TAlertSwitches::MailNotifyDue);
    const TSignalCount batches(&DM->Switches, &TAlertSwitches::AppNotifyDue);
    Settings.Set(&TProperties::MailNotifyReciever, "dealer@example.org");
    // The second pass repeats everything with the switches off. Its counters start again at
    // nothing only in effect: they are never reset, so the same totals mean that no signal was
    // added.
    for (const bool isOn : {true, false}) {
        Settings.Set(&TProperties::MailNotifyInterval, 3);
        DM->ReloadProperties();
        DM->Switches.SetMailStatus(isOn);
        DM->Switches.SetAppNotifyStatus(isOn);
        Clock.Advance(10min);
        // As the settings dialog does when it closes.
        Settings.Set(&TProperties::MailNotifyInterval, 6);
        DM->ReloadProperties();
        Clock.Advance(20s);
        // One mail signal in the ten minutes, then two in 20 seconds at ten seconds each, makes 3.
        EXPECT_EQ(mails.Count, 3);
        // The app timer runs every 5 seconds whatever the mail interval is: 600 / 5 = 120, and 20
        // / 5 = 4 more.
        EXPECT_EQ(batches.Count, 124);
    }
    EXPECT_EQ(MailNotifyInterval(9), 10min);
}

TEST_F(Running, ReloadingTheSettingsHandsTheHotKeysToTheListsOfOffers)
{
    // Three flags per category, for offers, parked offers and searches, then the two lists that
    // exist once. The expected list has to keep the same order.
    const auto hotKeys = [this] {
        QList<bool> inUse;
        for (const TSearchEntryType type : VehicleCategories)
            inUse << Cars(type).EnableHotKeys() << Window->ParkingList(type).EnableHotKeys()
                  << Window->MasksList(type).EnableHotKeys();
        return inUse << Window->RankedList().EnableHotKeys() << Window->TopOffersList().EnableHotKeys();
    };
    // The lists of searches never take the hot keys, and the last two have them even when the
    // setting is off.
    const auto expected = [](bool isOn) {
        QList<bool> inUse;
        for (int type = 0; type < std::ssize(VehicleCategories); ++type)
            inUse << isOn << isOn << false;
        return inUse << true << true;
    };
    for (const bool isOn : {false, true}) {
        Settings.Set(&TProperties::EnableHotKeys, isOn);
        DM->ReloadProperties();
        EXPECT_EQ(hotKeys(), expected(isOn)) << isOn;
    }

    // The setting is still on from the last pass. A reload must hand it out again although it has
    // not changed, or lists that lost it would stay without.
    for (TVURDataList* list : Window->findChildren<TVURDataList*>())
        list->SetEnableHotKeys(false);
    DM->ReloadProperties();
    EXPECT_EQ(hotKeys(), expected(true));
}

TEST_F(Running, ASearchShowsAChangeOnlyWhenItIsStored)
{
    const std::pair<TSearchSwitch, bool TSearchEntry::*> switches[] = {
        {TSearchSwitch::Active, &TSearchEntry::IsActive},
        {TSearchSwitch::DirectCall, &TSearchEntry::DoDirectCall},
        {TSearchSwitch::EMailNotify, &TSearchEntry::DoEmailNotify},
        {TSearchSwitch::AppNotify, &TSearchEntry::DoAppNotify},
    };
    const TRowHandles rows = AddSearches(seCamper, 3);
    // Each switch is checked in the row and in the database, so a flag that is shown but written
    // to the wrong column is noticed.
    for (const auto& [which, flag] : switches) {
        const bool before = rows[0]->SearchesData.*flag;
        DM->Searches.Toggle(rows[0], which);
        EXPECT_NE(rows[0]->SearchesData.*flag, before);
        // The star in front binds before the member pointer: the stored search is dereferenced
        // first, then its flag is read.
        EXPECT_NE(*StoredSearch(DB, seCamper, rows[0]->ID()).*flag, before);
    }
    DM->Searches.Remove({rows[0]});
    // The handles still include the row just removed. Switching it must not bring it back, so two
    // searches are left, and none of them active.
    DM->Searches.SetSwitch(rows, TSearchSwitch::Active, false);
    EXPECT_EQ(DB.Searches.GetSearchEntries(seCamper, false)->size(), 2);
    EXPECT_EQ(DB.Searches.GetSearchEntries(seCamper, true)->size(), 0);

    BreakDatabase();
    DM->Searches.SetSwitch(rows, TSearchSwitch::Active, true);
    EXPECT_TRUE(AnswerMessageBox().startsWith(Translation.GetMSG(Msg::CouldNotSave)));
    // The write is tried before the row changes: after a failure the row still shows what the
    // database holds.
    EXPECT_FALSE(rows[1]->SearchesData.IsActive);
    DM->Searches.Remove(rows);
    EXPECT_EQ(Window->MasksList(seCamper).Count(), 2);
}

TEST_F(Running, SearchesThatALockKeepsFromBeingReadCostTheWindowOneWaitAndAreReadOnceItEnds)
{
    AddSearches(seBike, 2);
    // As at the start, the first read also reads the file's layout, and that read is the one to wait.
    DB.Layout.Forget();
    TLiteDB otherProgram(DB.DBPath, TLiteDB::TOpenMode::CreateUTF16);
    // The exclusive lock keeps out readers here too, not only writers.
    ASSERT_EQ(otherProgram.Exec("BEGIN EXCLUSIVE"), 0);
    // The wait is real, and short here.
    DB.DB.SetPatience(200ms);
    const int waitsBefore = DB.DB.WaitsInVain();

    for (const TSearchEntryType type : VehicleCategories)
        EXPECT_FALSE(DM->Searches.Reload(type));
    DM->DataHandling.Start(smAll);
    // Every reload fails, but only the first waits out the 200 ms. If each category waited, the
    // window would stand still for their sum.
    EXPECT_EQ(DB.DB.WaitsInVain() - waitsBefore, 1);
    EXPECT_EQ(Window->MasksList(seBike).Count(), 2) << "A list that cannot be read again keeps its rows";
    // Meanwhile the feed polls for the searches that the list read before.
    EXPECT_TRUE(WaitUntil([this] {
        Clock.Advance(1s);
        return !StandIn.Received("dt=8").empty();
    }));

    const TSignalCount changes(&DM->Searches, &TSavedSearches::Changed);
    ASSERT_EQ(otherProgram.Exec("COMMIT"), 0);
    // The retries follow the fixture's clock, so it is moved a second at a time until the eighth
    // change has been told.
    EXPECT_TRUE(WaitUntil([&] {
        Clock.Advance(1s);
        return changes.Count == 8;
    }));
    EXPECT_EQ(Window->MasksList(seBike).Count(), 2);
}

TEST_F(Running, SwitchingAllTellsTheFeedEvenWhenNoSearchChanges)
{
    const TRowHandles rows = AddSearches(seTrailer, 2);
    DM->Searches.SetSwitchOfAll(seTrailer, TSearchSwitch::EMailNotify, true);
    EXPECT_TRUE(rows[0]->SearchesData.DoEmailNotify && rows[1]->SearchesData.DoEmailNotify);
    EXPECT_TRUE(StoredSearch(DB, seTrailer, rows[1]->ID())->DoEmailNotify);

    // A write would fail now.
    BreakDatabase();
    const TSignalCount changes(&DM->Searches, &TSavedSearches::Changed);
    // These searches already have the switch on, and the tractors have no search at all. Neither
    // call has anything to write, so the broken database goes unnoticed, but both must still emit
    // Changed.
    DM->Searches.SetSwitchOfAll(seTrailer, TSearchSwitch::EMailNotify, true);
    DM->Searches.SetSwitchOfAll(seTractor, TSearchSwitch::Active, false);
    EXPECT_EQ(changes.Count, 2) << "Told the feed, and the lists, of both";
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
}

TEST_F(Running, ASearchThatIsSwitchedOnBringsOffersWithTheirPictures)
{
    DM->StartFeed();
    // Stored as inactive while the feed is already running, so that offers can only come through
    // the switch below.
    TSearchEntry search = OpenSearch(seBike);
    search.IsActive = false;
    EXPECT_TRUE(DB.Searches.AddSearchEntry(search));
    EXPECT_TRUE(DM->Searches.Reload(seBike));
    DM->Searches.Toggle(Window->MasksList(seBike).Rows().value(0), TSearchSwitch::Active);

    // A poll that is already under way still has the old searches.
    EXPECT_TRUE(WaitUntil([this] {
        // A new offer is put up only while none is listed. Once one is there, the loop goes on
        // just for its picture, which arrives later than the row.
        if (Cars(seBike).Count() == 0)
            StandIn.Deliver(seBike, {QJsonObject()});
        Clock.Advance(100ms);
        return Cars(seBike).Count() > 0 && Cars(seBike).Rows().front()->CarsData.HasPicture();
    }));
}

TEST_F(Running, TheFeedSleepsWithTheComputerButNeverStartsEarlyOrLate)
{
    // The state is read right after the signal, so the feed has to react within the emit itself.
    const auto runsAfterResume = [this] {
        emit Platform.Events().Resumed();
        return DM->DataHandling.IsRunning();
    };
    // A resume only restarts a feed that the suspend stopped: not one that was never started, and
    // not one that the shutdown ended.
    EXPECT_FALSE(runsAfterResume());
    DM->StartFeed();
    emit Platform.Events().Suspending();
    EXPECT_FALSE(DM->DataHandling.IsRunning());
    EXPECT_TRUE(runsAfterResume());
    Shutdown(TListSaving::None);
    EXPECT_FALSE(runsAfterResume());
}

TEST_F(Running, AnIgnoredUpdateIsOfferedAgainWhenItsPeriodEnds)
{
    StandIn.Control("update", {{"version", "99.0.0.1"}});
    const TSignalCount links(&DM->Updates, &TUpdateChecks::UpdateAvailable);
    const TSignalCount windows(&DM->Updates, &TUpdateChecks::OnUpdateFound);
    // Housekeeping asks for the account by itself as time passes. Its answers would mix with the
    // ones counted here when the clock jumps by hours.
    DM->Housekeeping.Stop();
    const auto opensWindowAfter = [&](std::chrono::hours pause) {
        const int windowsBefore = windows.Count;
        const int linksBefore = links.Count;
        Clock.Advance(pause);
        GetAccountAnswer();
        // The link comes with every answer, the window only when it is due. Waiting for the link
        // makes sure that the check is over before the windows are counted.
        EXPECT_TRUE(links.Reaches(linksBefore + 1));
        return windows.Count > windowsBefore;
    };
    EXPECT_TRUE(opensWindowAfter(0h));
    EXPECT_FALSE(opensWindowAfter(6h));
    EXPECT_FALSE(opensWindowAfter(6h));
    Settings.Set(&TProperties::UpdateIgnoreDays, 1);
    // One day to ignore: 20 hours are too short, and the 4 that follow make it 24.
    EXPECT_FALSE(opensWindowAfter(20h));
    EXPECT_TRUE(opensWindowAfter(4h));
}

TEST_F(Running, AnUpdateCheckStampedWhileTheClockStoodAheadCountsAsLongAgo)
{
    StandIn.Control("update", {{"version", "99.0.0.1"}});
    DM->Housekeeping.Stop();
    for (const auto& [ahead, days] : {std::pair("a day", 1), {"a week", 7}, {"a year", 365}}) {
        SCOPED_TRACE(ahead);
        const TSignalCount windows(&DM->Updates, &TUpdateChecks::OnUpdateFound);
        // The dealer had said to ignore updates for a day, then.
        Settings.Set(&TProperties::UpdateIgnoreDays, 1);
        // The stamp lies in the future. A plain subtraction for the year gives -365 days, which is
        // less than the one day to ignore, and would keep the window shut for 366 days.
        Settings.Set(&TProperties::LastUpdateCheck, DateTimeToUnix(Clock.Now().addDays(days)));
        GetAccountAnswer();
        EXPECT_TRUE(windows.Reaches(1)) << "The period of ignoring is over, as is the quiet time after a check";
        // The check must also bring the stamp back to the present, or the next one would meet the
        // same date ahead.
        EXPECT_LE(Settings.GetProperties().LastUpdateCheck, DateTimeToUnix(Clock.Now()));
    }
}

TEST_F(Running, HousekeepingKeepsTheAccountAliveAndSavesWhenAsked)
{
    const TSignalCount answers(&Account, &TServerHandling::OnGetUserData);
    const TSignalCount checks(&DM->Housekeeping, &THousekeeping::UserCheck);
    const TSignalCount reports(&Account, &TServerHandling::OnReportsDone);
    RestoreLists();
    Settings.Set(&TProperties::AutoSaveVehicleLists, true);
    Clock.Advance(6min);
    EXPECT_TRUE(reports.Reaches(1));
    // Together with the 6 minutes before, this makes the 15 after which the account is checked.
    // The lists have been saved by then as well.
    Clock.Advance(9min);
    EXPECT_EQ(checks.Count, 1);
    EXPECT_TRUE(answers.Reaches(1));
    EXPECT_TRUE(WaitUntil([this] { return QFile::exists(Folder.Path("saved/8.dat")); }));
}

TEST_F(Running, ThePriorityPassSparesWhatTheDealerNeeds)
{
    TFakeProcessTable& processes = Platform.Processes();
    // Numbers 2 and 3 are spared by name, whatever their letter case or ending, and 4 by its flag.
    // Number 5 is lowered although its name begins like a browser's: only whole names count.
    processes.Running = {{1, "editor"}, {2, "Firefox"}, {3, "Phoner.EXE"}, {4, "indexer", true}, {5, "operator"}};
    Clock.Advance(15min);
    // With the setting off, a full period passes without touching any process.
    EXPECT_TRUE(processes.Lowered.isEmpty());
    Settings.Set(&TProperties::DoOptimization, true);
    Clock.Advance(15min);
    EXPECT_EQ(processes.Lowered, QList<qint64>({1, 5}));
}

TEST_F(Running, ShutdownLogsOutBacksUpAndTakesNoMoreOffers)
{
    DM->StartFeed();
    // The offer has been taken in but not listed when the shutdown begins, and it must not appear
    // afterwards.
    DM->Intake.NewDataEntry(SampleOffer(), {});
    Shutdown(TListSaving::None);
    EXPECT_EQ(Cars().Count(), 0);
    EXPECT_FALSE(IsLoggedIn());
    // The clock has not moved, so both stamps equal its present time. They are made with
    // LocalClockToUnix, unlike the stamp of the update check, which uses DateTimeToUnix.
    EXPECT_EQ(Properties().LastBackup, LocalClockToUnix(Clock.Now()));
    EXPECT_EQ(Properties().LastShutdown, LocalClockToUnix(Clock.Now()));
}

TEST_F(Running, WhatIsBeingRecordedAtTheShutdownIsSavedButNotAnnounced)
{
    RestoreLists();
    // Without it, offers are listed before they are recorded.
    Settings.Set(&TProperties::EnableDuplicateFilter, true);
    const TSignalCount listed(&DM->Intake, &TOfferIntake::OfferListed);
    const TDataEntries offers = SampleOffers(seBike, 2);
    for (const TDataEntry& offer : offers)
        DM->Intake.NewDataEntry(offer, {});
    DM->Intake.CountNotify({2, 2, seBike});
    Shutdown(TListSaving::Quietly);
    // Nothing was announced, yet the restart below finds both offers in the saved list, newest
    // first, and the first one among the seen offers.
    EXPECT_EQ(listed.Count, 0);

    Restart();
    RestoreLists();
    EXPECT_EQ(IntIDs(Cars(seBike)), QStringList({offers[1].IntID, offers[0].IntID}));
    EXPECT_TRUE(DB.Seen.EntryAlreadyExists(offers[0].IntID, seBike));
}

TEST_F(Running, ASilentServiceHoldsTheShutdownUpForTwoSeconds)
{
    StandIn.Stall("cmd=");
    // A backup from a day ago, 86,400 seconds, is recent enough that the shutdown makes none. The
    // last line checks that no file was written.
    Settings.Set(&TProperties::LastBackup, LocalClockToUnix(Clock.Now()) - 86'400);
    const TSignalCount done(DM.get(), &TDMMain::ShutdownDone);
    // Called on the module directly, because the test has to look at the time before the shutdown
    // is done.
    DM->Shutdown(TListSaving::None);
    // Everything else is done once the backup worker and the recorder have answered.
    int otherWorkDone = 0;
    DM->Maintenance.AfterWork(Window.get(), [&] { ++otherWorkDone; });
    DM->Intake.AfterRecorded(Window.get(), [&] { ++otherWorkDone; });
    // This waits in real time while the fixture's clock stands still, so the two seconds cannot
    // run out here. Afterwards the silent service is all that holds the shutdown up.
    ASSERT_TRUE(WaitUntil([&] { return otherWorkDone == 2; }));
    EXPECT_EQ(done.Count, 0);
    Clock.Advance(2s);
    EXPECT_EQ(done.Count, 1);
    EXPECT_FALSE(QFile::exists(Folder.Path("backup/backup.vdb")));
}

} // namespace
