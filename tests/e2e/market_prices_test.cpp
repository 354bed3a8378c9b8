#include "alerts/prices/definitions_dialog.h"
#include "mainwindow/pages/rated_pages.h"
#include "support/program/dealer_test.h"
#include "support/stored/stored.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QJsonDocument>

namespace {

class MarketPrices : public TDealerTest
{
protected:
    /// A car in the dealer's town that is worth 20,000 euros.
    static QJsonObject Car(const QString& label, int price, int offeror = ofPrivate)
    {
        // The market value stays fixed, so the price alone makes a car cheap or dear: 15,000 lies
        // 5,000 below it, 26,000 lies 6,000 above. The position is fixed too, and a test that
        // needs a distant car overwrites a coordinate.
        return {{"platform", "1"}, {"carlabel", label}, {"price", price},    {"marketvalue", 20'000},
                {"lat", 50.94},    {"lon", 6.96},       {"offeror", offeror}};
    }

    /// Hurries the service's next cycles along until the list has that many rows.
    void AwaitRows(TCycleService& service, const TVURDataList& list, int count)
    {
        // A cycle is asked for only after the service has been enabled, which may come later than
        // the end of the launch.
        ASSERT_TRUE(WaitUntil([&] { return service.Enabled(); }));
        ASSERT_TRUE(WaitUntil([&] {
            // The cycle is started from within the polled condition, so another look starts
            // another one for as long as rows are missing, and a list that is full already gets
            // none.
            if (list.Count() < count)
                service.Run();
            // More rows than asked for also end the wait, so a test that needs an exact number has
            // to compare the count itself.
            return list.Count() >= count;
        }));
    }

    // Chooses by keyboard: Home goes to the first entry, then Down is pressed as often as the
    // item's index says, three times for index 3. An unknown text has the index -1, so no step is
    // made and the closing comparison fails.
    void ChooseInBox(const QString& name, const QString& item)
    {
        auto* box = FindWidget<QComboBox>(&Page(), name);
        QTest::keyClick(box, Qt::Key_Home);
        for (int step = 0; step < box->findText(item); ++step)
            QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->currentText(), item);
    }

    QString MenuTexts() const { return VisibleTexts(&Parts().Menu); }
};

} // namespace

TEST_F(MarketPrices, ACheapCarIsRatedAndReachesMailPhoneAndGrowl)
{
    Program.ChangeSettings([this](TProperties& settings) {
        settings.MailNotifyReciever = "chef@autohaus.example";
        settings.MailNotifyEnabledAtExit = true;
        settings.AppNotifyEnabledAtExit = true;
        settings.DontShowDuringVisible = false;
        settings.NotificationType = ntGrowl;
        settings.IsNetworkNotification = true;
        settings.GrowlHost = "localhost";
        settings.GrowlPort = Program.StandIn.Control("growl")["port"].toInt();
    });
    // The search that a new database comes with would take the cars first.
    for (const TSearchEntry& first : DB().Searches.GetSearchEntries(sePKW, false).ValueOr({}))
        DB().Searches.RemoveSearchEntry(first);
    TSearchEntry search = OpenSearch(sePKW);
    // The search carries its own switches for mail and phone, besides the ones in the settings,
    // and gets them before it is added.
    search.DoEmailNotify = search.DoAppNotify = true;
    AddSearch(search);
    Launch();

    const TRowHandles cars = Deliver({Car("Billiger Golf", 15'000), Car("Teurer Passat", 26'000)});
    TVURDataList& rated = DM().Lists.Ranked();
    // Two rows are awaited because the dear car is rated as well as the cheap one.
    AwaitRows(DM().PriceRanking, rated, 2);
    EXPECT_EQ(cars[0]->CarsData.RankedCosts, "20000");
    EXPECT_FALSE(MenuTexts().contains("Schnäppchen"));

    OpenPage("Fahrzeuge");
    ChooseFromRowMenu(cars[0], {"Bewertungsdetails anzeigen"});
    // The menu entry itself leads to the page of ratings and selects the car there, so no page is
    // opened by hand before this line.
    const TRowHandle cheap = Page<TRankedPage>().ActiveList().SelectedItem();
    ASSERT_TRUE(cheap);
    ClickRow(cheap);
    EXPECT_TRUE(PaneShows("Billiger Golf"));
    EXPECT_FALSE(Page().Browser().Pane().HTML().contains("tel:"));
    EXPECT_TRUE(WaitUntil([&] { return cheap->CarsData.HasPicture(); }));
    SaveScreenshot(&Main(), "rated");

    // With the ratings emptied, the car still stands in its own list and still offers the menu
    // entry, which must then answer with a message instead of a selection.
    rated.Clear();
    OpenPage("Fahrzeuge");
    ChooseFromRowMenu(cars[0], {"Bewertungsdetails anzeigen"});
    EXPECT_TRUE(AnswerMessageBox().contains("keine Bewertung"));
    ChooseFromRowMenu(cars[0], {"Fahrzeugdetails anzeigen"});

    Clock.Advance(10min);
    // The mail writes the average with a German thousands separator, 20.000, where the row holds
    // the plain text 20000.
    for (const auto& [control, text] : {std::pair("mails", "Durschnittspreis beträgt: 20.000 EUR"),
                                        {"phoneapp", "Billiger Golf"},
                                        {"growl", "Notification-Title: Billiger Golf"}}) {
        EXPECT_TRUE(WaitUntil([&] { return QJsonDocument(Program.StandIn.Control(control)).toJson().contains(text); }))
            << control;
    }
    // The platform counts are read after the quit. Only the beginning of the text is compared,
    // which leaves the counts of further platforms open.
    Quit();
    EXPECT_TRUE(Program.StandIn.Control("account")["platformstats"].toString().startsWith("1:1,2:0,"));
}

TEST_F(MarketPrices, TheAccountsAnswerOffersTheRatingDetailsAndSettlesTheTopPanel)
{
    // Holding back the account's answer from before the launch keeps the program in the state in
    // which it does not yet know what the account allows.
    Program.StandIn.Stall("GETUSERDATA");
    Launch();
    const TRowHandle car = DeliverOne(Car("Billiger Golf", 15'000));
    OpenPage("Fahrzeuge");
    EXPECT_TRUE(RowMenuEntries(car).contains("Fahrzeugdetails anzeigen"));
    EXPECT_FALSE(RowMenuEntries(car).contains("Bewertungsdetails anzeigen"));
    // Both menus turn round with the answer: before it the row lacks the rating details and the
    // main menu has the top offers, after it the row has them and the top offers are gone.
    EXPECT_TRUE(MenuTexts().contains("Schnäppchen"));

    Program.StandIn.Resume();
    ASSERT_TRUE(WaitUntil([this] { return DM().PriceRanking.Enabled(); }));
    EXPECT_TRUE(RowMenuEntries(car).contains("Bewertungsdetails anzeigen"));
    EXPECT_FALSE(MenuTexts().contains("Schnäppchen"));
}

TEST_F(MarketPrices, TheRatedAndTheTopListShowTheNewestFirstAndCallParkAndDelete)
{
    Program.ChangeSettings([](TProperties& settings) { settings.EnableTOPOffers = true; });
    Launch();
    ASSERT_TRUE(WaitUntil([this] { return DM().PriceRanking.Enabled(); }));
    const TVURDataList& watched = DM().Lists.Parking(sePKW);
    // The round is also the number of cars called and parked so far, as both pages add to the same
    // lists: 1 after the first page, 2 after the second.
    for (int round = 1; const char* header : {"Bewertungen", "Schnäppchen"}) {
        OpenPage(header);
        TVURDataList& list = Page().ActiveList();
        // The ages are added out of order, so only sorting can bring the newest to the front. The
        // age also ends the id and the phone number, which tells later which row a button has hit.
        for (const int age : {2, 1, 3, 4}) {
            list.AddDataEntry({.IntID = header + QString::number(age),
                               .Date = Clock.Now().addSecs(-age),
                               .Telephone = {"49302312500" + QString::number(age)}});
        }
        // The front row is clicked afresh for each button. Calling leaves the row in place, so
        // parking hits the same car; parking and deleting each take one away, which leaves two of
        // four.
        for (const char* button : {"Anrufen", "Parken", "Löschen"}) {
            ClickRow(list.Rows().front());
            ClickButton(&Page(), button);
        }
        EXPECT_EQ(Program.Platform.Desktop().Calls, QStringList(round, "+49 (0)3023125001"));
        EXPECT_TRUE(watched.FindNodeByIntID(header + QString("1")));
        EXPECT_EQ(list.Count(), 2);

        ClickButton(&Page(), "Alle Löschen");
        AnswerMessageBox(QMessageBox::Yes);
        EXPECT_EQ(list.Count(), 0);
        // The parked cars outlast the emptying of the page. The round is raised here, after its
        // last use, so that the calls above are compared with the same number.
        EXPECT_EQ(StoredParkedCount(DB(), sePKW), round++);
    }
}

TEST_F(MarketPrices, TheRatedAndTheTopListAnswerTheirHotKeysWhateverTheSetting)
{
    Program.ChangeSettings([](TProperties& settings) {
        settings.EnableHotKeys = false;
        settings.EnableTOPOffers = true;
    });
    Launch();
    ASSERT_TRUE(WaitUntil([this] { return DM().TOPOffers.Enabled(); }));
    // Returns the number of calls since the start, not of this key press, so a caller has to
    // compare it with the number before.
    const auto callByKey = [this](const TRowHandle& row) {
        ClickRow(row);
        QTest::keyClick(FindWidget<QAbstractItemView>(row->DataList), Qt::Key_Space);
        return Program.Platform.Desktop().Calls.size();
    };
    const TRowHandle car = DeliverOne(Car("Billiger Golf", 15'000));
    // Without a phone number the missing call below would prove nothing about the setting.
    ASSERT_FALSE(car->CarsData.Telephone.isEmpty());
    OpenPage("Fahrzeuge");
    EXPECT_EQ(callByKey(car), 0);

    for (const char* header : {"Bewertungen", "Schnäppchen"}) {
        OpenPage(header);
        TVURDataList& list = Page().ActiveList();
        list.AddDataEntry({.IntID = header, .Date = Clock.Now(), .Telephone = {"493023125001"}});
        const qsizetype before = Program.Platform.Desktop().Calls.size();
        EXPECT_EQ(callByKey(list.Rows().front()), before + 1) << header;
    }
}

TEST_F(MarketPrices, TopOffersFollowTheirThreeBoxesAndAgeOut)
{
    Program.ChangeSettings([](TProperties& settings) {
        settings.EnableTOPOffers = true;
        // A stored distance of 77 shows in the box as 100 km.
        settings.TOPOffersDistance = 77;
    });
    Launch();
    OpenPage("Schnäppchen");
    EXPECT_EQ(FindWidget<QComboBox>(&Page(), "cboTOPOffersDistance")->currentText(), "100 km");
    ChooseInBox("cboTOPOffersDistance", "über 500 km");
    ChooseInBox("cboOfferorType", "Nur Privat");
    ChooseInBox("cboPricesType", "Bis 12.000 €");
    EXPECT_EQ(Program.StoredSettings().TOPOffersDistance, 9000);

    // Only the longitude moves, from 6.96 to 16.37. At this latitude a degree is about 70 km, so
    // the car is some 660 km away: beyond 500, but within the 9000 stored for the last entry. Its
    // price lies exactly on the limit of 12,000.
    QJsonObject inVienna = Car("Polo aus Wien", 12'000);
    inVienna["lon"] = 16.37;
    // The first car fails by one euro and the second by its offeror alone, so each box has a car
    // to keep out.
    Program.StandIn.Deliver(sePKW, {Car("Zu teuer", 12'001), Car("Vom Händler", 9'000, ofDealer), inVienna});
    const TVURDataList& list = Page<TTopOffersPage>().ActiveList();
    AwaitRows(DM().TOPOffers, list, 1);
    ASSERT_EQ(list.Count(), 1);
    ClickRow(list.Rows().front());
    EXPECT_TRUE(PaneShows("Polo aus Wien"));
    EXPECT_TRUE(VisibleTexts(&Page()).contains("Fahrzeuge: 1"));

    // The clock goes on by a minute with each look until the offer has aged out, so the test does
    // not depend on the exact age.
    EXPECT_TRUE(WaitUntil([&] {
        Clock.Advance(1min);
        return list.Count() == 0;
    }));
}

TEST_F(MarketPrices, TheStartFetchesThePriceFilesBeforeTheFeedShowsOldPrices)
{
    // Platform and listing id stay the same, so two deliveries are one listing at two prices.
    const auto listingAt = [](int price) {
        return QJsonObject{{"platform", "2"}, {"listingid", "4711"}, {"price", price}};
    };
    Program.StandIn.Deliver(seCamper, {listingAt(30'000)});
    Program.ChangeSettings([](TProperties& settings) { settings.LastDefinitionUpdate = 0; });
    AddSearch(OpenSearch(seCamper));

    // The file is held back before the start begins, which keeps the update window open until it
    // has been found.
    Program.StandIn.Stall("stats.zip");
    BeginLaunch();
    WaitForWindow<TFormUpdatePriceDefinitions>();
    Program.StandIn.Resume();
    EXPECT_EQ(DeliverOne(listingAt(28'500), seCamper)->CarsData.OldCosts, "30000");

    // The status bar tells of the update in German in every language.
    DM().Parts.Settings.Set(&TProperties::SelectedLanguage, QString("English"));
    // The second update is held in the same way, so that its first status text stands long enough
    // to be seen and captured.
    Program.StandIn.Stall("stats.zip");
    DM().PriceDefinitionsUpdate.Start();
    Clock.Advance(2500ms);
    EXPECT_TRUE(WaitUntil([this] { return VisibleTexts(&Main()).contains("Definitionen werden aktualisiert..."); }));
    SaveScreenScreenshot("definitions-status-English");
    Program.StandIn.Resume();
    EXPECT_TRUE(WaitUntil([this] { return VisibleTexts(&Main()).contains("Preisdefinitionen aktualisiert."); }));
    EXPECT_TRUE(WaitUntil([this] { return VisibleTexts(&Main()).contains("Verbunden."); }));
}

TEST_F(MarketPrices, TheHiddenAuctionPageListsWhatItIsSent)
{
    Launch();
    EXPECT_FALSE(MenuTexts().contains("Auktionen"));
    // The menu has no entry for this page, so it is opened by its identifier.
    Parts().Menu.Open(pgAuctions);
    TVURDataList& list = Page<TAuctionsPage>().ActiveList();
    const QString address = Program.StandIn.ServerData().UpdateHost + "/changes_en.html";
    list.AddDataEntry(
        {.Type = seEasyautosale, .IntID = "1", .Marketplace = mpEasyAutosale, .URL = address, .CarLabel = "Los 1"},
        false);
    ClickRow(list.Rows().value(0));
    EXPECT_TRUE(PaneShows("New offers reach"));
}
