#include "alerts/notify/desktop_alert.h"
#include "feed/service_reach.h"
#include "mainwindow/frame/menu_button.h"
#include "masks/search_mask.h"
#include "support/program/dealer_test.h"
#include "support/standin/hanging_up_service.h"
#include "support/stored/stored.h"
#include "ui/task_dialog.h"

#include <QListWidget>
#include <QStatusBar>

namespace {

class Road : public TDealerTest
{
protected:
    /// The titles of the visible rows, from the top.
    QStringList Titles(TSearchEntryType type = sePKW) const
    {
        QStringList titles;
        for (const TRowHandle& row : Cars(type).VisibleRows())
            titles << row->CarsData.CarLabel;
        return titles;
    }

    // The cars differ in title and price alone, so a test can tell from these two why one is
    // listed and another is not.
    static QJsonObject Car(const QString& title, int price)
    {
        return {{"platform", "1"}, {"carlabel", title}, {"price", price}, {"lat", "54.3"}, {"lon", "10.1"}};
    }

    /// Launches in the language and skin, and answers what the status bar says while the data service is out of reach.
    QString LaunchIn(const QString& language, TSkin skin)
    {
        // The settings are changed before the launch, so the program starts with them.
        Program.ChangeSettings([&](TProperties& settings) {
            settings.SelectedLanguage = language;
            settings.SelectedSkin = skin;
        });
        Launch();
        // The text comes from a translation made for the test, so the expectation does not depend
        // on which language the program really shows.
        return TTestTranslation(language).GetMSG(Msg::ServiceUnreachable);
    }

    // The answer is the caption of a button in the closing question, in the language of the run.
    // Waiting for the exit lets a test launch again right after this call.
    void CloseWith(const QString& answer)
    {
        Main().close();
        ClickButton(WaitForWindow<TTaskDialog>(), answer);
        EXPECT_EQ(Program.WaitForExit(), 0);
    }
};

} // namespace

TEST_F(Road, LeadsFromANewSearchToAnAnnouncedOfferThatOutlastsTheRun)
{
    Program.ChangeSettings([](TProperties& settings) { settings.DontShowDuringVisible = false; });
    Launch();
    OpenPage("Suchfilter");
    ChooseFromButton({"Neu", "PKW"});
    auto* mask = WaitForWindow<TSearchMask>();
    auto* highestPrice = FindWidget<QComboBox>(mask, "coststo");
    // Selects what the field holds, so that the typed digits replace it instead of being added to
    // it.
    highestPrice->lineEdit()->selectAll();
    QTest::keyClicks(highestPrice, "9000");
    ClickButton(mask, "Speichern");

    // At 9001 this car is one above the limit of 9000 typed into the mask, while the Ford at 8500
    // is within it. The count of 1 further down shows that only the Ford was listed.
    Program.StandIn.Deliver(sePKW, {Car("Too dear", 9001)});
    const TRowHandle row = DeliverOne(Car("Ford Focus Turnier", 8500));
    auto* alert = WaitForWindow<TDesktopAlert>();
    EXPECT_EQ(Program.Platform.Sounds().Played.size(), 1);
    EXPECT_TRUE(static_cast<TMenuButton*>(FindButton(&Main(), "Fahrzeuge"))->IsMarked());

    QTest::mouseClick(alert, Qt::LeftButton);
    // The click has to do two things: bring up the car list and select the very row that was
    // announced.
    EXPECT_TRUE(Cars().isVisible() && Cars().SelectedItem() == row);
    EXPECT_TRUE(WaitUntil([&] { return row->CarsData.HasPicture(); }));
    ClickRow(row);
    EXPECT_TRUE(PaneShows("8.500"));
    EXPECT_TRUE(VisibleTexts(&Main()).contains("Fahrzeuge: 1"));

    CloseWith("Speichern und beenden");
    EXPECT_FALSE(Program.StandIn.Control("account")["loggedin"].toBool());
    // With the feed held back, the row found after the restart comes from what the first run saved
    // and not from a new delivery.
    Program.StandIn.Stall("GETDATA");
    Launch();
    ASSERT_EQ(Titles(), QStringList{"Ford Focus Turnier"});
    EXPECT_TRUE(WaitUntil([&] { return Cars().Rows().first()->CarsData.HasPicture(); }));

    // The counterpart to the first ending: without saving, the next run starts with an empty list.
    CloseWith("Beenden ohne zu speichern");
    Launch();
    EXPECT_EQ(Cars().Count(), 0);
}

TEST_F(Road, EachListKeepsItsOwnFilterAndOrder)
{
    // The two price ranges meet without overlapping: up to 5000 is Cheap, from 5001 is Dear. The
    // cars at 2000 and 3000 therefore belong to Cheap and the one at 20000 to Dear.
    TSearchEntry cheap = OpenSearch(sePKW);
    cheap.Name = "Cheap";
    cheap.CostsTo = "5000";
    TSearchEntry dear = OpenSearch(sePKW);
    dear.Name = "Dear";
    dear.CostsFrom = "5001";
    AddSearch(cheap);
    AddSearch(dear);
    Launch();
    Deliver({Car("Ford Ka", 2000), Car("Ford Kuga", 20000), Car("Opel Corsa", 3000)});
    OpenPage("Fahrzeuge");
    ClickButton(&Page(), "Zusatzfunktionen");

    QTest::keyClicks(FindWidget<QComboBox>(&Page(), "sortColumn"), "Preis");
    // Home picks the first entry, which the next check shows to be the ascending order: 2000,
    // 3000, 20000.
    QTest::keyClick(FindWidget<QComboBox>(&Page(), "sortDirection"), Qt::Key_Home);
    EXPECT_EQ(Titles(), (QStringList{"Ford Ka", "Opel Corsa", "Ford Kuga"}));

    ClickButton(&Page(), "Zeige nur von");
    // Taking the tick from Dear hides the Ford Kuga, the only car found by that search.
    FindWidget<QListWidget>(&Page())->findItems("Dear", Qt::MatchExactly).first()->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Titles(), (QStringList{"Ford Ka", "Opel Corsa"}));
    auto* text = FindWidget<QLineEdit>(&Page(), "textFilter");
    // The text filter works on top of the one by search: of the two cars left, the Opel goes. The
    // lower-case input still finds "Ford Ka", so case does not matter.
    QTest::keyClicks(text, "ford");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(Titles(), QStringList{"Ford Ka"});

    OpenPage("Fahrzeuge", "Motorräder");
    // The lists share this one text field, so its content has to change with the list shown. For
    // motorcycles it is empty, and back at the cars the earlier filter applies again.
    EXPECT_TRUE(text->text().isEmpty() && !Cars(seBike).Filter().IsActive());
    EXPECT_FALSE(VisibleTexts(&Page()).contains("Zusatzfilter aktiv"));
    OpenPage("Fahrzeuge", "PKWs");
    EXPECT_EQ(Titles(), QStringList{"Ford Ka"});
    EXPECT_TRUE(VisibleTexts(&Page()).contains("Zusatzfilter aktiv"));

    // Both filters have to be lifted, the text by emptying it and the choice of searches by a
    // second click on its button. If either stayed, fewer than three cars would be listed.
    text->clear();
    ClickButton(&Page(), "Zeige nur von");
    EXPECT_EQ(Titles().size(), 3);
}

TEST_F(Road, EveryCategoryIsFedAndItsRowsCanBeOpenedAndRemoved)
{
    for (const TSearchEntryType type : VehicleCategories)
        AddSearch(OpenSearch(type));
    Launch();
    for (const TSearchEntryType type : VehicleCategories) {
        SCOPED_TRACE(type);
        const TRowHandle row = DeliverOne({{"platform", "1"}}, type);
        // A row is listed before its feed id is recorded.
        ASSERT_TRUE(WaitUntil([&] { return row->ID() != 0; }));
        // A copy, because the ID is still needed after the row has been removed.
        const TDataEntry offer = row->CarsData;
        OpenPage("Fahrzeuge", Parts().Texts().Text(CategoryButtons()[type]));
        ClickRow(row);
        EXPECT_TRUE(PaneShows(offer.URL));

        ClickRow(row, TCardArea::Delete);
        EXPECT_TRUE(VisibleTexts(&Page()).contains("Fahrzeuge: 0"));
        // The removal leaves the offer in the database, and reading its value relies on that. It
        // is marked as deleted in every category except sePKW.
        EXPECT_EQ(StoredOffer(DB(), type, offer.ID).value().IsDeleted, type != sePKW);
    }
}

TEST_F(Road, AnOpenQuestionDoesNotStallTheFeedAndAHeavyFeedNotTheEnd)
{
    for (const TSearchEntryType type : VehicleCategories)
        AddSearch(OpenSearch(type));
    Launch();
    DeliverOne();
    // Closing opens a question that stays unanswered during the next delivery. That car must still
    // arrive, and cancelling then keeps the program running.
    Main().close();
    DeliverOne();
    ClickButton(WaitForWindow<TTaskDialog>(), "Abbrechen");

    // 20,000 a minute are about 333 a second. The offers keep coming while the program is closed,
    // and it must still exit with 0.
    Program.StandIn.Control("rate", {{"perminute", 20'000}});
    ASSERT_TRUE(WaitUntil([this] { return Cars().Count() > 200; }));
    CloseWith("Speichern und beenden");
}

TEST_F(Road, TheStatusBarSaysWhenTheDataServiceHasNotAnsweredForAWhileAndWhenItAnswersAgain)
{
    AddSearch(OpenSearch(sePKW));
    const THangingUpService silent;
    // Once the service hangs up on every poll, once a proxy in front of it answers each with an error page.
    for (const auto& [language, skin, connected, hangsUp] :
         {std::tuple("Deutsch", skClearDay, "Verbunden", true), std::tuple("English", skDark, "Connected", false)}) {
        SCOPED_TRACE(language);
        const QString unreachable = LaunchIn(language, skin);
        EXPECT_TRUE(VisibleTexts(&Main()).contains(connected));

        const auto failedPolls = [&] {
            return hangsUp ? silent.HungUp()
                           : static_cast<int>(std::ranges::count(Program.StandIn.Received("GETDATA"), 503,
                                                                 &TReceivedRequest::Status));
        };
        // The waits compare with an earlier count, so failures from before do not satisfy them.
        const int before = failedPolls();
        if (hangsUp)
            DM().Parts.Settings.Set(&TProperties::ForcedDataServer, silent.Host());
        else
            Program.StandIn.Answer("GETDATA", 503, "<html><body>Service Unavailable</body></html>");
        // Three failures alone must leave the status bar as it is. Only when the service has been
        // out of reach for a while does the text change.
        ASSERT_TRUE(WaitUntil([&] { return failedPolls() >= before + 3; }));
        EXPECT_TRUE(VisibleTexts(&Main()).contains(connected)) << "A failed poll is no news";
        // The polls come and go meanwhile, none on its way for long.
        for (auto passed = 0s; passed <= TServiceReach::Patience; passed += 2s) {
            const int polled = failedPolls();
            Clock.Advance(2s);
            std::ignore = WaitUntil([&] { return failedPolls() > polled; }, 1s);
        }
        EXPECT_TRUE(WaitUntil([&] { return VisibleTexts(&Main()).contains(unreachable); }));
        EXPECT_FALSE(VisibleTexts(&Main()).contains(connected));
        // The outage is reported in the status bar alone, without a box that has to be answered.
        EXPECT_FALSE(VisibleWindow<QMessageBox>());
        SaveScreenshot(&Main(), QString("service-unreachable-") + language);

        // An empty server name ends the detour to the silent service, and Resume ends the error
        // pages. Doing both suits either round.
        DM().Parts.Settings.Set(&TProperties::ForcedDataServer, QString());
        Program.StandIn.Resume();
        DeliverOne();
        EXPECT_TRUE(WaitUntil([&] { return VisibleTexts(&Main()).contains(connected); }));
        EXPECT_FALSE(VisibleTexts(&Main()).contains(unreachable));
        SaveScreenshot(&Main(), QString("service-reached-again-") + language);
        Quit();
    }
}

TEST_F(Road, ThePriceUpdateDuringAnOutageEndsOnTheConnectionStateAsItStands)
{
    AddSearch(OpenSearch(sePKW));
    const THangingUpService silent;
    // The update counts as running while one of its messages is visible, including the closing
    // ones. It is over when the last of them has left the window.
    const auto isUpdating = [this] {
        const QString shown = VisibleTexts(&Main());
        return std::ranges::any_of(std::initializer_list<const char*>{"Definitionen werden aktualisiert...",
                                                                      "Download abgeschlossen...", "Daten entpacken...",
                                                                      "Abgeschlossen.",
                                                                      "Preisdefinitionen aktualisiert."},
                                   [&](const char* text) { return shown.contains(text); });
    };
    // Its host answers while the data service does not: once as it should, once with a failed download.
    for (const auto& [language, skin, downloads] :
         {std::tuple("Deutsch", skClearDay, true), std::tuple("English", skDark, false)}) {
        SCOPED_TRACE(language);
        const QString unreachable = LaunchIn(language, skin);
        const auto startUpdate = [this] {
            DM().PriceDefinitionsUpdate.Start();
            Clock.Advance(2500ms);
        };
        // A download that succeeds is under way as the outage begins; one that fails begins during it.
        if (downloads) {
            // With its answer held back, the download is still pending when the outage begins, and
            // remains so until Resume.
            Program.StandIn.Stall("stats.zip", 1);
            startUpdate();
            ASSERT_TRUE(WaitUntil([&] { return !Program.StandIn.Received("stats.zip").empty(); }));
            ASSERT_TRUE(WaitUntil(isUpdating));
        }
        DM().Parts.Settings.Set(&TProperties::ForcedDataServer, silent.Host());
        const int before = silent.HungUp();
        ASSERT_TRUE(WaitUntil([&] { return silent.HungUp() >= before + 3; }));
        Clock.Advance(TServiceReach::Patience);
        // Asks the state itself and not the status bar, which keeps showing the update's messages
        // in the first round although the service is already out of reach.
        ASSERT_TRUE(WaitUntil([&] { return !DM().DataHandling.Reach().IsReached(); }));
        // Lets queued events reach the status bar first, so that an unchanged text is a result and
        // not just a delay.
        DeliverPendingEvents();
        if (downloads) {
            EXPECT_TRUE(isUpdating()) << VisibleTexts(&Main());
            EXPECT_FALSE(VisibleTexts(&Main()).contains(unreachable)) << "The update's texts stay until it ends";
            SaveScreenshot(Main().findChild<QStatusBar*>(), QString("price-update-during-an-outage-") + language);
            // This releases the download only. The data server is still set to the silent service,
            // so the outage goes on after the update has ended.
            Program.StandIn.Resume();
            ASSERT_TRUE(WaitUntil([&] { return VisibleTexts(&Main()).contains("Preisdefinitionen aktualisiert."); }));
        } else {
            EXPECT_TRUE(VisibleTexts(&Main()).contains(unreachable)) << VisibleTexts(&Main());
            Program.StandIn.Answer("stats.zip", 404, "not found", 1);
            startUpdate();
        }
        ASSERT_TRUE(WaitUntil([&] { return !isUpdating(); }));
        // Whether the update succeeded or failed, the bar must return to the outage and not to a
        // connected state from before it.
        EXPECT_TRUE(VisibleTexts(&Main()).contains(unreachable)) << VisibleTexts(&Main());
        EXPECT_FALSE(VisibleTexts(&Main()).contains("Verbunden")) << VisibleTexts(&Main());
        SaveScreenshot(Main().findChild<QStatusBar*>(), QString("price-update-ended-during-an-outage-") + language);

        DM().Parts.Settings.Set(&TProperties::ForcedDataServer, QString());
        DeliverOne();
        EXPECT_TRUE(WaitUntil([&] { return !VisibleTexts(&Main()).contains(unreachable); }));
        Quit();
        // Clears the recorded requests, so that the next round does not find those of this one.
        Program.StandIn.ForgetReceived();
    }
}
