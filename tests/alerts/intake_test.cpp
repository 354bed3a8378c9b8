#include "alerts/offer_address.h"
#include "data_module_fixture.h"
#include "support/stored/stored.h"
#include "ui/task_dialog.h"

#include <QCommandLinkButton>

namespace {

class Intake : public TDataModuleTest
{
protected:
    /// Fills the lists to the smallest limit there is, half with offers of just now and half with older ones.
    void FillToLimit()
    {
        Settings.Set(&TProperties::MaxCars, 500);
        for (const auto& [type, minutes] : {std::pair(sePKW, 59), std::pair(seBike, 60)}) {
            TDataEntries offers = SampleOffers(type, 250);
            for (TDataEntry& offer : offers)
                offer.Date = Clock.Now().addSecs(-60 * minutes);
            Deliver(offers);
        }
    }

    /// Lets the time pass second by second, and the recorder try again each time.
    void WaitOutRetries(std::chrono::milliseconds span)
    {
        for (; span > 0s; span -= 1s) {
            Clock.Advance(1s);
            WaitUntilRecorded();
        }
    }
};

TEST_F(Intake, ListsAnAnswerOfAnyCategoryInOneUpdateAndTellsOfEachOffer)
{
    QList<TListedOffer> listed;
    QObject::connect(&DM->Intake, &TOfferIntake::OfferListed, [&](const TListedOffer& offer) { listed << offer; });
    for (const TSearchEntryType type : VehicleCategories) {
        SCOPED_TRACE(type);
        const TSignalCount updates(&Cars(type), &TVURDataList::OnListChanged);
        TDataEntries offers = SampleOffers(type, 3);
        offers[1].ID = 7001;
        listed.clear();
        Deliver(offers, {.DoEMailNotify = true});

        EXPECT_EQ(IntIDs(Cars(type)), QStringList({offers[2].IntID, offers[1].IntID, offers[0].IntID}));
        EXPECT_EQ(updates.Count, 1);
        ASSERT_EQ(listed.size(), 3);
        EXPECT_EQ(listed[1].OldID, 7001);
        EXPECT_EQ(listed[1].Flags, TNewDataEntryFlags{.DoEMailNotify = true});
        EXPECT_EQ(StoredOffer(DB, type, listed[1].Row->ID())->IntID, offers[1].IntID);
    }
    EXPECT_EQ(Cars().VehicleHash().value(7001), SampleOffer(sePKW, 1).IntID);
}

TEST_F(Intake, TakesOffersThatNoCountFollows)
{
    DM->Intake.NewDataEntry(SampleOffer(sePKW), {});
    DM->Intake.NewDataEntry(SampleOffer(seBike), {});
    DeliverPendingEvents();
    WaitUntilRecorded();
    EXPECT_EQ(Cars(sePKW).Count(), 1);
    EXPECT_EQ(Cars(seBike).Count(), 1);
}

TEST_F(Intake, DropsRepeatsOnlyWithTheFilterAndRecordsSearchPages)
{
    TDataEntries offers = SampleOffers(sePKW, 3);
    offers[1].CarLabel = "Fahrzeugsuche Audi";
    offers[2].CarLabel = "fahrzeugsuche";
    Settings.Set(&TProperties::EnableDuplicateFilter, true);
    Deliver(offers + offers);
    Deliver(offers);
    EXPECT_EQ(IntIDs(Cars()), QStringList({offers[2].IntID, offers[0].IntID}));
    EXPECT_TRUE(DB.Seen.EntryAlreadyExists(offers[1].IntID, sePKW));

    Settings.Set(&TProperties::EnableDuplicateFilter, false);
    Deliver(offers);
    EXPECT_EQ(Cars().Count(), 4);
}

TEST_F(Intake, ListsWhatItCannotRecordAndSaysSoOnceItHasWaitedAsLongAsTheWindowWould)
{
    BreakDatabase();
    TDataEntry offer = SampleOffer();
    offer.ID = 7001;
    Deliver({offer});
    EXPECT_EQ(Cars().Rows().value(0)->ID(), 0);
    WaitOutRetries(UIPatience - 1s);
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
    WaitOutRetries(1s);
    EXPECT_TRUE(AnswerMessageBox().startsWith(Translation.GetMSG(Msg::OffersNotRecorded)));
    Deliver({offer});
    WaitOutRetries(UIPatience);
    EXPECT_EQ(Cars().Count(), 2);
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
}

TEST_F(Intake, ListsOffersAtOnceUnderALockAndRecordsWhatBecameOfTheirRowsOnceItIsFree)
{
    const TDataEntries offers = SampleOffers(sePKW, 4);
    TDBHandling otherProcess(DB.DBPath, Clock);
    ASSERT_EQ(otherProcess.DB.Exec("BEGIN EXCLUSIVE"), 0);
    // Three answers while the lock lasts nine seconds.
    for (const TDataEntry& offer : offers.first(3)) {
        DM->Intake.NewDataEntry(offer, {});
        DM->Intake.CountNotify({1, 1, sePKW});
        EXPECT_EQ(IntIDs(Cars()).value(0), offer.IntID) << "not listed in the turn of its answer";
        WaitOutRetries(3s);
    }
    EXPECT_TRUE(AnswerMessageBox().startsWith(Translation.GetMSG(Msg::OffersNotRecorded)));
    const auto rowOf = [this](const TDataEntry& offer) { return Cars().FindNodeByIntID(offer.IntID); };
    EXPECT_EQ(rowOf(offers[0])->ID(), 0);
    DM->Removal.DeleteRows(Cars(), {rowOf(offers[0])}, TStoredRow::Removed);

    ASSERT_EQ(otherProcess.DB.Exec("COMMIT"), 0);
    ASSERT_TRUE(DM->Parking.Park({rowOf(offers[1])}, {}));
    Deliver({offers[3]});
    const auto stored = [this](const TDataEntry& offer) {
        QStringList parkedAndDeleted;
        DB.DB.GetResultsAsStrings("SELECT IsParked || IsDeleted FROM vurdata WHERE IntID = ? ORDER BY id",
                                  parkedAndDeleted, {offer.IntID});
        return parkedAndDeleted;
    };
    // A reading here may get in the way of the recorder, which then tries again a second later.
    const auto deleted = [&] {
        Clock.Advance(1s);
        return stored(offers[0]) == QStringList{"01"};
    };
    ASSERT_TRUE(WaitUntil(deleted)) << stored(offers[0]).join(' ');
    EXPECT_EQ(stored(offers[1]), QStringList{"10"});
    EXPECT_EQ(IntIDs(Cars()), QStringList({offers[3].IntID, offers[2].IntID}));
    for (const TRowHandle& row : Cars().Rows())
        EXPECT_EQ(StoredOffer(DB, sePKW, row->ID())->IntID, row->CarsData.IntID);
}

TEST_F(Intake, TheDuplicateFilterKnowsTheIdsThatWaitForALock)
{
    Settings.Set(&TProperties::EnableDuplicateFilter, true);
    const TDataEntries offers = SampleOffers(sePKW, 3);
    TDBHandling otherProcess(DB.DBPath, Clock);
    ASSERT_EQ(otherProcess.DB.Exec("BEGIN EXCLUSIVE"), 0);
    Deliver({offers[0]});
    Deliver({offers[1], offers[0], offers[2]});
    EXPECT_EQ(IntIDs(Cars()), QStringList({offers[2].IntID, offers[1].IntID, offers[0].IntID}));
    EXPECT_EQ(Cars().Rows().value(0)->ID(), 0);

    ASSERT_EQ(otherProcess.DB.Exec("COMMIT"), 0);
    const auto allRecorded = [this] {
        Clock.Advance(1s);
        return std::ranges::none_of(Cars().Rows(), [](const TRowHandle& row) { return row->ID() == 0; });
    };
    ASSERT_TRUE(WaitUntil(allRecorded));
    for (const TRowHandle& row : Cars().Rows())
        EXPECT_EQ(StoredOffer(DB, sePKW, row->ID())->IntID, row->CarsData.IntID);
    Deliver(offers);
    EXPECT_EQ(Cars().Count(), 3);
}

TEST_F(Intake, HandsOnlyCarsToThePlugins)
{
    DM->PlgHandling.LoadPluginsFromDirectoy(Folders.ProgramFile("test_plugins"), false);
    TDataEntry car = SampleOffer();
    car.Marketplace = mpMobile;
    Deliver({car});
    Deliver({SampleOffer(seBike)});
    EXPECT_EQ(QString(DM->PlgHandling.Plugins().front()->Comment()), car.CarLabel + ", " + car.Telephone.front());
}

TEST_F(Intake, NoticesTheLimitEveryFiveMinutesAndAtOnceAfterThereWasRoom)
{
    FillToLimit();
    const TSignalCount notices(&DM->Intake, &TOfferIntake::TooMany);
    const TDataEntries offers = SampleOffers(seCamper, 3);
    Deliver(offers);
    EXPECT_EQ(Cars(seCamper).Count(), 0);
    EXPECT_TRUE(DB.Seen.EntryAlreadyExists(offers[2].IntID, seCamper));
    Clock.Advance(5min);
    Deliver(offers);
    EXPECT_EQ(notices.Count, 1);
    Clock.Advance(1ms);
    Deliver(offers);
    EXPECT_EQ(notices.Count, 2);

    Cars().DeleteNode(Cars().Rows().front());
    Deliver(offers);
    EXPECT_EQ(IntIDs(Cars(seCamper)), QStringList{offers[0].IntID});
    EXPECT_EQ(notices.Count, 3);
    EXPECT_EQ(Window->findChildren<TTaskDialog*>().size(), 1);
}

TEST_F(Intake, TheNoticeRemembersOnlyADeletionAndOnlyWhenAsked)
{
    const TSignalCount advanced(&DM->TooManyNotice, &TTooManyNotice::AdvancedDeleteRequested);
    const auto answer = [this](const QString& command, bool remember) {
        DM->TooManyNotice.ShowTooMany();
        auto* notice = WaitForWindow<TTaskDialog>();
        SaveScreenshot(notice, "too_many");
        FindButton(notice, "Antwort für diese Sitzung merken.")->setChecked(remember);
        ClickButton(notice, command);
    };
    FillToLimit();
    answer("Ignorieren", true);
    answer("Erweitertes löschen", true);
    EXPECT_EQ(advanced.Count, 1);
    EXPECT_EQ(DM->Lists.GetCurrentCarsCount(), 500);

    const int bikeId = Cars(seBike).Rows().front()->ID();
    answer("Ältere Fahrzeuge löschen", false);
    EXPECT_EQ(Cars(sePKW).Count(), 250);
    EXPECT_EQ(Cars(seBike).Count(), 0);
    EXPECT_TRUE(StoredOffer(DB, seBike, bikeId)->IsDeleted);

    answer("Fahrzeuge löschen", true);
    EXPECT_FALSE(DM->Lists.HasUnparkedCars());
    FillToLimit();
    Deliver(SampleOffers(seCamper, 2));
    EXPECT_EQ(DM->Lists.GetCurrentCarsCount(), 1);
    EXPECT_TRUE(DM->Lists.HasUnparkedCars());
    EXPECT_FALSE(VisibleWindow<TTaskDialog>());
}

TEST_F(Intake, TheNoticeSpeaksGermanInEveryLanguage)
{
    ASSERT_TRUE(Translation.SetLanguage("English"));
    DM->TooManyNotice.ShowTooMany();
    auto* notice = WaitForWindow<TTaskDialog>();
    ClickButton(notice, "Weitere Informationen");
    SaveScreenshot(notice, "too_many_english");
    EXPECT_EQ(notice->windowTitle(), "Bitte Fahrzeuge löschen");
    QString texts = VisibleTexts(notice);
    for (const auto* link : notice->findChildren<QCommandLinkButton*>())
        texts += u'\n' + link->description();
    for (const char* text :
         {"Achtung", "Ältere Fahrzeuge löschen", "Fahrzeuge älter als 1h jetzt löschen.", "Fahrzeuge löschen",
          "Alle Fahrzeuge löschen.", "Erweitertes löschen", "Spezifische Fahrzeuge löschen.", "Ignorieren",
          "Fahrzeuge später manuell löschen.", "Weitere Informationen", "Antwort für diese Sitzung merken.",
          "Löschen Sie nicht mehr benötigte Fahrzeuge, um auch weiterhin alle neuen Fahrzeuganzeigen zu erhalten."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(texts.contains(Translation.GetMSG(Msg::TooManyVehicles)));
    ClickButton(notice, "Ignorieren");
}

TEST_F(Intake, AWatchListLosesOnlyWhatTheDatabaseLost)
{
    TVURDataList& parked = Window->ParkingList(sePKW);
    TDataEntries offers = SampleOffers(sePKW, 2);
    for (int hours = 1; TDataEntry & offer : offers) {
        offer.IsParked = true;
        offer.Date = Clock.Now().addSecs(-3600 * hours++);
        offer.ID = *DB.Offers.AddDataEntry(offer);
        DM->FileCache.AddToCache(PictureCacheName(offer.IntID), "picture", TCacheType::Permanent);
    }
    parked.AddDataEntries(offers);

    DM->Removal.DeleteAllCars(parked, TAgeRange::NewerThan(1h));
    EXPECT_EQ(StoredParkedCount(DB, sePKW), 1);
    EXPECT_FALSE(DM->FileCache.Exists(PictureCacheName(offers[0].IntID)));
    BreakDatabase();
    DM->Removal.DeleteAllCars(parked);
    EXPECT_TRUE(AnswerMessageBox().startsWith(Translation.GetMSG(Msg::CouldNotSave)));
    EXPECT_EQ(IntIDs(parked), QStringList{offers[1].IntID});
    EXPECT_TRUE(DM->FileCache.Exists(PictureCacheName(offers[1].IntID)));
}

TEST_F(Intake, CountsByCategoryAndInAll)
{
    DM->Intake.CountNotify({1234567, 1, seTrailer});
    DM->Intake.CountNotify({3, 1200, seTrailer});
    DM->Intake.CountNotify({10, 5, seEasyautosale});
    EXPECT_EQ(DM->Counters.CategoryText(seTrailer), "Geprüft: 1.234.570 · Treffer: 1.201");
    EXPECT_EQ(DM->Counters.CategoryText(sePKW), "Geprüft: 0 · Treffer: 0");
    EXPECT_EQ(DM->Counters.VehicleCounterText(), "Geprüfte Fahrzeuge: 1.234.580");
    EXPECT_EQ(DM->Counters.VehicleCounterFilteredText(), "Treffer: 1.206");
}

TEST(OfferAddress, IsTheProxyOnlyForAFreshMobileListing)
{
    const QString listing = "https://www.market.example/details.html?id=123456";
    const struct
    {
        TMarketplace Marketplace;
        QString URL;
        qint64 AgeMs;
        bool IsProxied;
    } cases[] = {
        {mpMobile, listing, 59'900, true},
        {mpMobile, listing, -59'900, true},
        {mpMobile, listing, 60'000, false},
        {mpAutoScout24, listing, 0, false},
        {mpMobile, "https://suchen.market.example/details.html?id=123456", 0, false},
        {mpMobile, "https://www.market.example/", 0, false},
    };
    const QDateTime now = TFakeClock().Now();
    for (const auto& test : cases) {
        const TDataEntry offer{.Date = now.addMSecs(-test.AgeMs), .Marketplace = test.Marketplace, .URL = test.URL};
        EXPECT_EQ(GetURL(offer, "own", "data.example", now),
                  test.IsProxied ? "http://data.example/?cmd=PROXY&intid=MTIzNDU2" : "own")
            << test.URL << ' ' << test.AgeMs;
    }
}

} // namespace
