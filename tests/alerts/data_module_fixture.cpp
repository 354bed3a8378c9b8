#include "data_module_fixture.h"

#include "db/table.h"

TListsWindow::TListsWindow(const TTranslationHandling& translation, IClock& clock)
    : fRanked(new TVURDataList(TListSetup::Ranked(), translation, clock, this)),
      fTopOffers(new TVURDataList(TListSetup::Ranked(), translation, clock, this))
{
    for (const TSearchEntryType type : VehicleCategories) {
        fCars[type] = new TVURDataList(TListSetup::Live(type), translation, clock, this);
        fParking[type] = new TVURDataList(TListSetup::Watch(type), translation, clock, this);
        fMasks[type] = new TVURDataList(TListSetup::Searches(type), translation, clock, this);
    }
}

TDataModuleTest::TDataModuleTest()
{
    EXPECT_TRUE(DB.CheckDBStructure("50667"));
    // As the window's connection does.
    DB.DB.SetOneWaitPerLock(true);
    Account.Login(TStandIn::UserName, TStandIn::Password);
    EXPECT_TRUE(WaitUntil([this] { return Account.IsLoggedIn(); }));
    Restart();
}

void TDataModuleTest::Restart()
{
    Window.reset();
    DM.reset();
    DM = std::make_unique<TDMMain>(TRunParts{Folders, *TGeoHandling::Open(Folders.Program), Platform, Clock, Settings,
                                             ServerData, Translation, Account, DB});
    Window = std::make_unique<TListsWindow>(Translation, Clock);
    DM->AttachWindow(*Window);
}

void TDataModuleTest::Shutdown(TListSaving saving)
{
    const TSignalCount done(DM.get(), &TDMMain::ShutdownDone);
    DM->Shutdown(saving);
    EXPECT_TRUE(done.Reaches(1));
}

void TDataModuleTest::RestoreLists()
{
    size_t restored = 0;
    for (const TSearchEntryType type : VehicleCategories)
        DM->SavedLists.RestoreVehicles(type, Window.get(), [&, type](const TStatus&) {
            DM->Recorder.RecordRestored(type);
            ++restored;
        });
    EXPECT_TRUE(WaitUntil([&] { return restored == VehicleCategories.size(); }));
}

void TDataModuleTest::Deliver(const TDataEntries& offers, TNewDataEntryFlags flags)
{
    for (const TDataEntry& offer : offers)
        DM->Intake.NewDataEntry(offer, flags);
    const int count = static_cast<int>(offers.size());
    DM->Intake.CountNotify({count, count, offers.front().Type});
    WaitUntilRecorded();
}

void TDataModuleTest::WaitUntilRecorded()
{
    bool isListed = false;
    DM->Intake.AfterRecorded(DM.get(), [&isListed] { isListed = true; });
    ASSERT_TRUE(WaitUntil([&isListed] { return isListed; }));
}

void TDataModuleTest::DeliverAndAnnounce(const TDataEntries& offers)
{
    Deliver(offers);
    Clock.Advance(TAnnouncer::Delay);
}

void TDataModuleTest::BreakDatabase()
{
    // A trigger refuses the writes of every connection, the intake's too.
    for (const TSearchEntryType type : VehicleCategories) {
        const QString table = OfferTable(type).Name();
        DB.DB.Exec(QString("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(table));
    }
    DB.DB.Exec("PRAGMA query_only = ON");
}

QStringList IntIDs(const TVURDataList& list)
{
    QStringList ids;
    for (const TRowHandle& row : list.Rows())
        ids << row->CarsData.IntID;
    return ids;
}
