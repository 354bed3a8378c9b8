/*
 * Drives a launched program through its own windows and compares three views of a parked vehicle:
 * the row in the watch list in memory, the row in the database and what the pages show. Rows reach
 * the live list either straight from ShowCars or through a search and DeliverOne; parking then
 * moves them, which empties the old row handle. Time is the test clock's, so reminders and price
 * checks come due when a test advances it. Searches are added before the launch, and buttons are
 * found by their text in the selected language.
 */
#include "alerts/notify/desktop_alert.h"
#include "mainwindow/dialogs/advanced_delete_dialog.h"
#include "mainwindow/pages/parking_page.h"
#include "masks/search_mask.h"
#include "support/program/dealer_test.h"
#include "support/samples/samples.h"
#include "support/stored/stored.h"
#include "ui/task_dialog.h"
#include "ui/wait_form.h"
#include "watchlist/dialogs/price_history_form.h"
#include "watchlist/dialogs/reminder_form.h"

#include <QDateTimeEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace {

/// Shows every event of the UI thread to a function before its receiver gets it.
class TEventSpy final : public QObject
{
public:
    // The function is stored before the filter is installed, so no event can meet an empty one. Qt
    // drops the filter by itself when the spy is destroyed, which ends the calls before a test's
    // captured locals go.
    explicit TEventSpy(std::function<void(QObject*, QEvent*)> onEvent) : fOnEvent(std::move(onEvent))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        fOnEvent(object, event);
        // True would swallow the event: no window would be painted while a spy exists.
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> fOnEvent;
};

class WatchList : public TDealerTest
{
protected:
    TVURDataList& Watched(TSearchEntryType type = sePKW) const { return DM().Lists.Parking(type); }
    // Counts the rows in the database, while Watched gives the list in memory. Tests check both,
    // since either could change without the other.
    int StoredCount(TSearchEntryType type = sePKW) { return StoredParkedCount(DB(), type); }

    /// Lists cars that are so many minutes old, and shows them.
    TRowHandles ShowCars(const QList<int>& ages, TSearchEntryType type = sePKW)
    {
        TRowHandles rows;
        for (const int age : ages) {
            // The number runs on across calls and categories within a test, so two calls do not
            // build the same sample twice.
            TDataEntry offer = SampleOffer(type, ++fLastNumber);
            // Ages are minutes before the test clock's now: 61 gives a date 3,660 seconds back,
            // just past one hour.
            offer.Date = Clock.Now().addSecs(-60 * age);
            offer.PicURL.clear();
            rows << Cars(type).AddDataEntry(offer);
        }
        // The page opened last stays in front, so with several calls the last category is the
        // shown list.
        Parts().Menu.Open(pgCars, type);
        return rows;
    }

    void Answer(const QString& button, QMessageBox::StandardButton answer)
    {
        // The button is looked up on the current page, so the right page has to be open before
        // this is called.
        ClickButton(&Page(), button);
        AnswerMessageBox(answer);
    }

    /// Types as the keyboard does: into the window that has the focus.
    static void TypeIntoFocusWindow(const char* keys)
    {
        // The focus window is asked for again at each key, so the keys follow the focus if it
        // moves halfway through.
        for (const char* key = keys; *key != 0; ++key)
            QTest::keyClick(QGuiApplication::focusWindow(), *key);
    }

    /// Clicks as the pointer does: through the window, which a dialog may block.
    static void ClickThroughWindow(QAbstractButton* button)
    {
        QWidget* window = button->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button->mapTo(window, button->rect().center()));
    }

private:
    int fLastNumber = 0;
};

} // namespace

TEST_F(WatchList, AVehicleOfEachCategoryIsThereAfterARestartWithPictureCommentAndReminder)
{
    // Each category gets its search before the launch, so that the feed has something to deliver
    // for it.
    for (const TSearchEntryType type : VehicleCategories)
        AddSearch(OpenSearch(type));
    Launch();
    const QDate tomorrow = Clock.Now().date().addDays(1);
    for (const TSearchEntryType type : VehicleCategories) {
        const TRowHandle row = DeliverOne({{"platform", "2"}}, type);
        // The picture has to be here before the car is parked, because the second run cannot fetch
        // it again.
        ASSERT_TRUE(WaitUntil([&] { return row->CarsData.HasPicture(); }));
        Parts().Menu.Open(pgCars, type);
        ClickRow(row, TCardArea::Park);
        // Parking takes the row out of the live list and empties its handle. The steps below
        // therefore take a new one from the watch list.
        EXPECT_FALSE(row);

        Parts().Menu.Open(pgParking, type);
        ClickRow(Watched(type).Rows().value(0), TCardArea::Comment);
        auto* dialog = WaitForWindow<TEComment>();
        QTest::keyClicks(FindWidget<QPlainTextEdit>(dialog), "Anrufen " + QString::number(type));
        ClickButton(dialog, "Erinnerung aktivieren");
        // The camper's reminder is set to yesterday (tomorrow less two days), the others to the
        // day after tomorrow. Only the camper's is due in the second run.
        FindWidget<QDateEdit>(dialog)->setDate(tomorrow.addDays(type == seCamper ? -2 : 1));
        ClickButton(dialog, "Ok");
    }
    Quit();

    // With the picture addresses answering 404, a picture in the second run can come only from
    // what the first one stored.
    Program.StandIn.Answer("/pictures/", 404);
    Launch();
    for (const TSearchEntryType type : VehicleCategories) {
        ASSERT_EQ(Watched(type).Count(), 1);
        const TRowHandle row = Watched(type).Rows().front();
        EXPECT_TRUE(WaitUntil([&] { return row->CarsData.HasPicture(); }));
        EXPECT_EQ(row->CarsData.Comments, QStringList{"Anrufen " + QString::number(type)});
        EXPECT_TRUE(row->CarsData.CommentReminder.Enabled);
    }

    // The advance lets the overdue reminder appear. Its text ends in 6, the number of seCamper,
    // which shows that the right one was picked.
    Clock.Advance(15min);
    auto* reminder = WaitForWindow<TReminderForm>();
    EXPECT_EQ(FindWidget<QPlainTextEdit>(reminder)->toPlainText(), "Anrufen 6");
    ClickButton(reminder, "Fertig");
    // The remaining reminders lie in the future, so none may follow the answered one.
    EXPECT_FALSE(VisibleWindow<TReminderForm>());
}

TEST_F(WatchList, ADueReminderLeavesTheKeyboardToTheMaskInUseAndAnswersOverIt)
{
    Launch();
    ShowCars({10});
    Answer("Alle Parken", QMessageBox::Yes);
    const TRowHandle parked = Watched().Rows().value(0);
    ASSERT_TRUE(parked);

    // A desktop may activate every window that it shows; where it can show one without, the keys stay with the mask.
    // Either way the mask takes what is typed into it, and the reminder waits.
    const bool showsWithoutActivating = QGuiApplication::platformName() != "offscreen";
    // Where windows show without being activated, the keys go to whichever window has the focus,
    // and the mask must be the active one. On the offscreen platform the reminder may take the
    // activation, so the keys are sent to the mask's own window.
    const auto typeInto = [&](const TSearchMask* mask, const char* keys) {
        for (const char* key = keys; *key != 0; ++key)
            QTest::keyClick(showsWithoutActivating ? QGuiApplication::focusWindow() : mask->windowHandle(), *key);
        if (showsWithoutActivating) {
            EXPECT_EQ(QApplication::activeWindow(), mask);
        }
    };
    // The answer and whether it switches the reminder off.
    const std::tuple<const char*, TSkin, const char*, const char*, const char*, bool> cases[] = {
        {"Deutsch", skSterling, "Suchfilter", "Neu", "Fertig", true},
        {"English", skDark, "Saved searches", "New", "Later", false},
    };
    for (const auto& [language, skin, page, newSearch, answer, switchesOff] : cases) {
        DM().Parts.Settings.Set(&TProperties::SelectedLanguage, QString(language));
        DM().Parts.Settings.Set(&TProperties::SelectedSkin, skin);
        TOfferNotes notes = TOfferNotes::Of(parked->CarsData);
        // The reminder is armed afresh in each round, one second overdue, because the answer
        // "Fertig" of the first round switches it off.
        notes.Comments = {"Verkäufer zurückrufen"};
        notes.CommentReminder = {true, Clock.Now().addSecs(-1)};
        ASSERT_TRUE(DM().Parking.SetNotes(parked, notes));

        OpenPage(page);
        ChooseFromButton({newSearch, language == QString("Deutsch") ? "PKW" : "Car"});
        auto* mask = WaitForWindow<TSearchMask>();
        auto* name = FindWidget<QLineEdit>(mask, "name");
        // Keys typed before the mask is active would go to the main window.
        ASSERT_TRUE(WaitUntil([&] { return mask->isActiveWindow(); }));
        // The name is typed in three parts: "Au" before the reminder, "di " while it is open and
        // "A" after the answer. "Audi " and then "Audi A" prove that no key went astray.
        TypeIntoFocusWindow("Au");
        Clock.Advance(15min);
        auto* reminder = WaitForWindow<TReminderForm>();
        typeInto(mask, "di ");
        EXPECT_EQ(name->text(), "Audi ");
        // The typed blank would press a button that had the focus. The reminder must still be open
        // and enabled, so the typing did not answer it.
        EXPECT_TRUE(reminder->isVisible() && parked->CarsData.CommentReminder.Enabled);
        SaveScreenScreenshot(QString("reminder-over-mask-") + language);

        // The click takes the way through the window system, so it fails here if the open mask
        // blocks the reminder.
        ClickThroughWindow(FindButton(reminder, answer));
        EXPECT_TRUE(WaitUntil([] { return !VisibleWindow<TReminderForm>(); })) << answer;
        EXPECT_EQ(parked->CarsData.CommentReminder.Enabled, !switchesOff);
        ASSERT_TRUE(mask->isVisible());
        typeInto(mask, "A");
        EXPECT_EQ(name->text(), "Audi A");
        mask->reject();
    }
}

TEST_F(WatchList, ParkingAllShowsThePleaseWaitWindowForMoreThanAHundredRows)
{
    Launch();
    // How many rows the live list still held when a please-wait window was first painted.
    std::optional<qsizetype> waitingWhenPainted;
    // Only the first paint counts. Later ones would see a list that is already being emptied, and
    // without a window the value stays empty.
    const TEventSpy paints([&](QObject* object, QEvent* event) {
        if (event->type() == QEvent::Paint && qobject_cast<TWaitForm*>(object) && !waitingWhenPainted)
            waitingWhenPainted = Cars().Count();
    });
    // 100 rows are the largest number parked without the window, 101 the smallest with it. The
    // third case repeats 101 in the other language and skin.
    const std::tuple<int, const char*, TSkin, const char*> cases[] = {
        {100, "Deutsch", skSterling, "Alle Parken"},
        {101, "Deutsch", skSterling, "Alle Parken"},
        {101, "English", skDark, "Park all"},
    };
    for (const auto& [count, language, skin, parkAll] : cases) {
        DM().Parts.Settings.Set(&TProperties::SelectedLanguage, QString(language));
        DM().Parts.Settings.Set(&TProperties::SelectedSkin, skin);
        // The watch list is not emptied between the cases: it holds 0, 100 and 201 rows before
        // them and 302 at the end. Each case therefore compares with its own start.
        const qsizetype parked = Watched().Count();
        waitingWhenPainted.reset();
        ShowCars(QList<int>(count, 10));
        Answer(parkAll, QMessageBox::Yes);
        if (count > 100) {
            auto* form = WaitForWindow<TWaitForm>();
            // Not translated.
            EXPECT_TRUE(VisibleTexts(form).contains("Fahrzeuge werden geparkt..."));
            EXPECT_FALSE(FindWidget<QProgressBar>(form)->isVisible());
            SaveScreenScreenshot(QString("park-all-wait-") + language);
        } else {
            // Looks for the object and not for a visible window, so a form that was created but
            // kept hidden fails as well.
            EXPECT_FALSE(Main().findChild<TWaitForm*>());
        }
        // The window must be gone too, or the next case could find the one left from this case.
        ASSERT_TRUE(WaitUntil([&] { return Cars().Count() == 0 && !VisibleWindow<TWaitForm>(); }));
        EXPECT_EQ(Watched().Count(), parked + count);
        // The parking holds up the event loop: the window is on the screen before it begins.
        EXPECT_EQ(waitingWhenPainted, count > 100 ? std::optional<qsizetype>(count) : std::nullopt);
    }
}

TEST_F(WatchList, ALowerPriceAndARemovedListingShowInAlertCardAndHistory)
{
    AddSearch(OpenSearch(sePKW));
    AddSearch(OpenSearch(seBike));
    Launch();
    // The number is copied out as text because the row handle is empty once the car is parked. The
    // parked rows are found again by it below.
    const QString car = DeliverOne({{"platform", "2"}})->CarsData.IntID;
    const QString bike = DeliverOne({{"platform", "12"}, {"price", "8000"}}, seBike)->CarsData.IntID;
    for (const char* category : {"PKWs", "Motorräder"}) {
        OpenPage("Fahrzeuge", category);
        Answer("Alle Parken", QMessageBox::Yes);
    }
    const TRowHandle cheaper = Watched(seBike).FindNodeByIntID(bike);
    const TRowHandle sold = Watched().FindNodeByIntID(car);

    Program.StandIn.Control("listing", {{"intid", bike}, {"price", 7400}});
    Clock.Advance(1h);
    ASSERT_TRUE(WaitUntil([&] { return cheaper->CostsChanged; }));
    // A click on the alert has to lead to the parking page with the cheaper vehicle selected,
    // although the last page opened was a live list.
    QTest::mouseClick(WaitForWindow<TDesktopAlert>(), Qt::LeftButton);
    EXPECT_EQ(Page<TParkingPage>().ActiveList().SelectedItem(), cheaper);
    ClickRow(cheaper, TCardArea::PriceHistory);
    auto* history = WaitForWindow<TPriceHistoryForm>();
    EXPECT_TRUE(VisibleTexts(history).contains("7.400 €"));
    EXPECT_TRUE(FindWidget<QListWidget>(history)->item(0)->text().endsWith(" - 8.000 €"));
    history->close();

    // The running check has to end before the listing is removed, so that the next hour begins a
    // fresh one.
    ASSERT_TRUE(WaitUntil([&] { return !DM().ParkingChecks.IsRunning(); }));
    Program.StandIn.Control("listing", {{"intid", car}, {"remove", true}});
    Clock.Advance(1h);
    // A listing that has gone is only marked. Its row stays in the watch list, with a valid
    // handle, until the menu entry deletes it.
    ASSERT_TRUE(WaitUntil([&] { return sold->EntryDeleted; }));
    Parts().Menu.Open(pgParking, sePKW);
    ChooseFromRowMenu(sold, {"Nicht mehr verfügbare löschen"});
    AnswerMessageBox(QMessageBox::Yes);
    // Counts cars only; the parked motorcycle is untouched.
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_TRUE(VisibleTexts(&Page()).contains("Fahrzeuge: 0"));
}

TEST_F(WatchList, TheDiagnosticMenuAsksTheParkingServiceAboutTheParkedCars)
{
    Launch();
    // FindButton throws when there is no such button, so the exception is the proof that the menu
    // is absent by default.
    EXPECT_THROW(FindButton(&Main(), "Debug Menü"), std::runtime_error);
    Quit();
    // The rule is set between two runs, and the menu is expected from the next launch on.
    QLoggingCategory::setFilterRules("vur.mainwindow.debug=true");
    AddSearch(OpenSearch(sePKW));
    Launch();
    const QString car = DeliverOne({{"platform", "2"}})->CarsData.IntID;
    OpenPage("Fahrzeuge", "PKWs");
    Answer("Alle Parken", QMessageBox::Yes);
    const QString listing = Watched().FindNodeByIntID(car)->CarsData.GetPlatformIntID();

    SaveScreenshot(&Main(), "debug_menu");
    ChooseFromButton({"Debug Menü", "Test Parking API"});
    auto* box = WaitForWindow<QMessageBox>();
    SaveScreenshot(box, "test_parking_api");
    const QString said = AnswerMessageBox();
    // The service names a car by platform number, underscore and the platform's own number:
    // listing 123 on platform 2 is "2_123". The same key is looked for in the reply and in the
    // request.
    EXPECT_TRUE(said.startsWith(R"({"results":[{)") && said.contains(R"("srcid":"2_)" + listing + '"')) << said;
    EXPECT_TRUE(Program.StandIn.Received("/check-vehicles").back().Body.contains("\"2_" + listing.toUtf8() + '"'));
    EXPECT_FALSE(Watched().FindNodeByIntID(car)->CarsData.IsDeleted);

    // A failed request must end in a message too, not in silence.
    Program.StandIn.CutOff("/check-vehicles", 1);
    ChooseFromButton({"Debug Menü", "Test Parking API"});
    EXPECT_TRUE(AnswerMessageBox().startsWith("API Request fehlgeschlagen: (500): "));
}

TEST_F(WatchList, AnotherProcessHandsAnAddressOverWhileTheProgramStarts)
{
    const QJsonObject wish = {{"platform", "1"}, {"carlabel", "Opel Astra Caravan"}};
    const QByteArray address = Program.StandIn.Deliver(sePKW, {wish}).first()["url"].toString().toLatin1();
    // Does not wait for the start-up to end, so the address below arrives while the program is
    // still loading.
    BeginLaunch();
    // The message is four zero bytes, one byte with the length and then the address: 60 characters
    // make 65 bytes. The single length byte limits an address to 255 characters.
    ASSERT_TRUE(
        TSingleInstance(Program.Folders()).Send(QByteArray(4, 0) + static_cast<char>(address.size()) + address));

    // This test adds no search, so the car can come only from the address handed over, and it goes
    // straight to the watch list.
    ASSERT_TRUE(WaitUntil([&] { return Watched().Count() == 1; }));
    EXPECT_EQ(Watched().Rows().front()->CarsData.CarLabel, "Opel Astra Caravan");
    EXPECT_EQ(StoredCount(), 1);

    OpenPage("Parkplatz");
    ClickRow(Watched().Rows().front(), TCardArea::Print);
    // value(0) gives an empty text when no link was opened, so the check fails instead of reading
    // past the end.
    EXPECT_TRUE(Program.Platform.Desktop().Links.value(0).contains("/fahrzeuge/printView.html?lang=de&id="));
}

TEST_F(WatchList, ACarParkedFromTheLiveListAndHandedOverAfterwardsHasOneRow)
{
    AddSearch(OpenSearch(sePKW));
    Launch();
    const TRowHandle audi = DeliverOne({{"platform", "2"}, {"listingid", "4711001"}, {"carlabel", "Audi Q5"}});
    const TRowHandle golf = DeliverOne({{"platform", "1"}, {"listingid", "4711002"}, {"carlabel", "VW Golf"}});
    // The addresses are copied before parking empties both handles.
    const QString pages[] = {audi->CarsData.URL + "?id=4711001", golf->CarsData.URL};
    // The premise of the test: the Audi's internal number differs from the one in its address, so
    // comparing these two alone would not recognise it.
    ASSERT_NE(audi->CarsData.IntID, "4711001");
    Parts().Menu.Open(pgCars, sePKW);
    ClickRow(audi, TCardArea::Park);
    ClickRow(golf, TCardArea::Park);
    ASSERT_EQ(Watched().Count(), 2);

    const auto handOver = [this](const QString& page) {
        const QByteArray address = page.toLatin1();
        EXPECT_TRUE(
            TSingleInstance(Program.Folders()).Send(QByteArray(4, 0) + static_cast<char>(address.size()) + address));
    };
    for (const QString& page : pages)
        handOver(page);
    // One request each for the two print pages shows that both addresses were really taken up, not
    // merely ignored.
    ASSERT_TRUE(WaitUntil([&] { return Program.StandIn.Received("printView").size() == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return Program.StandIn.Received("Druckansicht").size() == 1; }));
    // A car that is not parked yet shows when the two before it have been dealt with.
    const QJsonObject opel = {{"platform", "1"}, {"listingid", "4711003"}, {"carlabel", "Opel Astra"}};
    handOver(Program.StandIn.Deliver(sePKW, {opel}).first()["url"].toString());
    ASSERT_TRUE(WaitUntil([&] { return bool(Watched().FindNodeByIntID("4711003")); }));

    // Audi, Golf and Opel make 3; a second row for a car already parked would make 4. List,
    // database, counter and page must agree.
    EXPECT_EQ(Watched().Count(), 3);
    EXPECT_EQ(StoredCount(), 3);
    EXPECT_EQ(DM().Lists.GetCurrentParkingCount(), 3);
    OpenPage("Parkplatz");
    EXPECT_TRUE(VisibleTexts(&Page()).contains("Fahrzeuge: 3"));
    SaveScreenshot(&Main(), "watch-list-parked-once");
}

TEST_F(WatchList, NoVehicleIsLostWhileTheDatabaseTakesNoWrites)
{
    Launch();
    const TRowHandles rows = ShowCars({1, 2, 3});
    // One car is parked while writing still works, so that deleting has a row to try. Two stay in
    // the live list.
    ChooseFromRowMenu(rows[0], {"Fahrzeug parken"});
    const TRowHandle parked = Watched().Rows().value(0);

    // Each action must be refused with a message and change nothing, which leaves 2 live rows and
    // 1 parked. That is why the same steps can run twice.
    const auto tryEverything = [&] {
        const auto expectRefusal = [] { EXPECT_TRUE(AnswerMessageBox().startsWith("Die Änderung konnte nicht")); };
        OpenPage("Fahrzeuge");
        ClickRow(rows[1], TCardArea::Park);
        expectRefusal();
        Answer("Alle Parken", QMessageBox::Yes);
        expectRefusal();
        OpenPage("Parkplatz");
        ClickRow(parked, TCardArea::Delete);
        expectRefusal();
        ClickButton(&Page(), "Löschen");
        expectRefusal();
        EXPECT_EQ(std::pair(Cars().Count(), Watched().Count()), std::pair(2, 1));
    };
    TLiteDB& connection = DM().Parts.DB.DB;
    // Without a busy timeout SQLite reports a locked database at once. The steps then run while a
    // transaction is open on DB().
    connection.Exec("PRAGMA busy_timeout = 0");
    ASSERT_TRUE(DB().Transaction([&] {
        tryEverything();
        return TStatus();
    }));
    // The second way to refuse: SQLite itself rejects writes on this connection, with no lock
    // involved.
    connection.Exec("PRAGMA query_only = ON");
    tryEverything();

    connection.Exec("PRAGMA query_only = OFF");
    // Once writing is allowed again, the same click works on the same row, so the refusals did no
    // lasting harm. The parking page is still open from the steps above.
    ClickRow(parked, TCardArea::Delete);
    EXPECT_FALSE(parked);
    EXPECT_EQ(StoredCount(), 0);
}

TEST_F(WatchList, OnlyYesDeletesAllAndTheFeedGoesOnDuringTheQuestion)
{
    AddSearch(OpenSearch(sePKW));
    Launch();
    // The ages lie on both sides of the hour: 61 minutes is deleted, 59 and 1 stay.
    ShowCars({1, 59, 61});
    ChooseFromButton({"Alle Löschen", "Älter als 1 Stunde"});
    EXPECT_EQ(Cars().Count(), 2);

    ClickButton(&Page(), "Alle Löschen");
    DeliverOne({{"platform", "2"}});
    // Closing the question is not a yes. The two cars stay, and the one delivered while it was
    // open makes three.
    WaitForWindow<QMessageBox>()->close();
    EXPECT_EQ(Cars().Count(), 3);
    Answer("Alle Löschen", QMessageBox::Yes);
    EXPECT_EQ(Cars().Count(), 0);
}

TEST_F(WatchList, TheAdvancedDeleteWorksOnTheShownListOrOnAll)
{
    Launch();
    // The motorcycles come first so that the cars are the shown list when the dialog opens.
    const TRowHandles bikes = ShowCars({10, 200}, seBike);
    const TRowHandles cars = ShowCars({10, 100, 200});
    const auto choose = [](const char* box, const char* entry) {
        FindWidget<QComboBox>(WaitForWindow<TFormAdvancedVehicleDelete>(), box)->setCurrentText(entry);
    };

    ChooseFromButton({"Alle Löschen", "Erweitert"});
    // Return on the untouched dialog closes it without deleting: all three cars remain.
    QTest::keyClick(WaitForWindow<TFormAdvancedVehicleDelete>(), Qt::Key_Return);
    EXPECT_FALSE(VisibleWindow<TFormAdvancedVehicleDelete>());
    EXPECT_EQ(Cars().Count(), 3);

    ChooseFromButton({"Alle Löschen", "Erweitert"});
    choose("cboDeleteType", "Fahrzeuge neuer als");
    ClickButton(WaitForWindow<TFormAdvancedVehicleDelete>(), "Fahrzeuge Löschen");
    // "Newer than" takes the car of 10 minutes and leaves the one of 100, so the preset time span
    // lies between them. The motorcycle of 10 minutes stays because it is not in the shown list.
    EXPECT_TRUE(!cars[0] && cars[1] && bikes[0]);

    // The notice about too many vehicles leads to the same dialog.
    DM().TooManyNotice.ShowTooMany();
    ClickButton(WaitForWindow<TTaskDialog>(), "Erweitertes löschen");
    choose("cboDataSource", "Alle");
    choose("cboTimeSpan", "3 Stunden");
    ClickButton(WaitForWindow<TFormAdvancedVehicleDelete>(), "Fahrzeuge Löschen");
    // Three hours are 180 minutes: the car and the motorcycle of 200 go, those of 100 and 10 stay.
    // This time both lists are affected.
    EXPECT_TRUE(cars[1] && !cars[2] && bikes[0] && !bikes[1]);
}
