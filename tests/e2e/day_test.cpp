#include "alerts/notify/desktop_alert.h"
#include "app/settings/settings_dialog.h"
#include "app/welcome_dialog.h"
#include "document_steps.h"
#include "documents/expose/expose_window.h"
#include "mainwindow/pages/inventory_page.h"
#include "mainwindow/pages/parking_page.h"
#include "masks/search_mask.h"
#include "support/documents/readers.h"
#include "support/program/dealer_test.h"
#include "ui/colors.h"
#include "ui/task_dialog.h"

#include <QTabWidget>
#include <QTreeWidget>

namespace {

/// A VW in Köln.
QJsonObject Listing(const QString& title, int price)
{
    // The place lies in the city whose postal code is typed in at the first start.
    return {{"platform", "2"}, {"manufacturer", "VW"}, {"carlabel", title},           {"price", price},
            {"lat", "50.94"},  {"lon", "6.96"},        {"telephone1", "493023125001"}};
}

/// One day from an empty data folder on, with nothing prepared and nothing done but by mouse and keyboard.
class Day : public TDealerTest
{
protected:
    void StartForTheFirstTime()
    {
        // The fixture has laid both files down already, and the removal has to succeed for this to
        // count as a first start.
        for (const char* file : {"config.ini", "verinfo"})
            ASSERT_TRUE(QFile::remove(Program.Folder.Path(file)));
        Program.Start();
        auto* welcome = WaitForWindow<TWelcomeDialog>();
        QTest::keyClicks(FindWidget<QLineEdit>(welcome, "postalCode"), "50667");
        ClickButton(welcome, "Weiter");
        LogIn();
        SkipMissedVehicles();
        EXPECT_TRUE(PaneShows("Willkommen bei VUR Rido"));
    }

    void MakeSearches()
    {
        OpenPage("Suchfilter");
        // Cleared first, so that each category ends up with exactly the one search that the next
        // morning counts.
        ClickButton(&Page<TPage>(), "Alle Löschen");
        AnswerMessageBox(QMessageBox::Yes);
        for (const char* category : {"PKW", "Motorrad", "Wohnwagen"}) {
            ChooseFromButton({"Neu", category});
            auto* mask = WaitForWindow<TSearchMask>();
            auto* highestPrice = FindWidget<QComboBox>(mask, "coststo");
            // Selected first, so that the typed limit replaces what the box holds instead of being
            // added to it.
            highestPrice->lineEdit()->selectAll();
            QTest::keyClicks(highestPrice, "9000");
            ClickButton(mask, "Speichern");
        }
    }

    void CallAndParkAnAnnouncedCar()
    {
        Main().showMinimized();
        Program.StandIn.Deliver(sePKW, {Listing("VW Touareg", 30'000)});
        const TRowHandle car = DeliverOne(Listing("VW Golf Variant", 8500));
        QTest::mouseClick(WaitForWindow<TDesktopAlert>(), Qt::LeftButton);
        // Fails if either holds: no sound was played, or the click on the alert left the window
        // minimized.
        EXPECT_FALSE(Program.Platform.Sounds().Played.isEmpty() || Main().isMinimized());
        EXPECT_EQ(Page().ActiveList().Rows(), TRowHandles{car});

        ClickRow(car);
        EXPECT_TRUE(PaneShows("VW Golf Variant"));
        ClickRow(car, TCardArea::Telephone);
        EXPECT_TRUE(WaitUntil([&] { return car->CarsData.AlreadyCalled; }));
        EXPECT_EQ(Program.Platform.Desktop().Calls, QStringList{"+49 (0)3023125001"});
        SaveScreenshot(&Main(), "day-offer");
        ClickRow(car, TCardArea::Park);
        ASSERT_EQ(Watched().Count(), 1);

        // Both are below the limit of their searches. The motorbike is left unparked, and has to
        // come back from the saved live list the next morning.
        DeliverOne({{"carlabel", "Honda CB 500"}, {"price", 3000}}, seBike);
        DeliverOne({{"carlabel", "Hobby De Luxe"}, {"price", 7000}}, seCamper);
    }

    void LearnOfALowerPrice()
    {
        const TRowHandle car = Watched().Rows().first();
        Program.StandIn.Control("listing", {{"intid", car->CarsData.IntID}, {"price", 7900}});
        Clock.Advance(75min);
        ASSERT_TRUE(WaitUntil([&] { return car->CostsChanged; }));
        OpenPage("Parkplatz", "PKWs");
        SaveScreenshot(&Main(), "day-lower-price");
    }

    void PrintAnExpose()
    {
        ChooseFromRowMenu(Watched().Rows().first(), {"Exposé erstellen"});
        auto* expose = WaitForWindow<TExpose>();
        const QString photo = Program.Folder.Path("photo.jpg");
        // A picture of the main window serves as the photo, so the test needs no image file of its
        // own.
        ASSERT_TRUE(Main().grab().save(photo));
        FindWidget<QTabWidget>(expose)->setCurrentIndex(2);
        ClickButton(expose, "Bild hinzufügen");
        AnswerFileDialog(photo);
        const auto* pictures = FindWidget<QTreeWidget>(expose);
        // The item's rectangle is in the coordinates of the viewport, so the clicks have to go
        // there and not to the tree itself.
        const QPoint first = pictures->visualItemRect(pictures->topLevelItem(0)).center();
        QTest::mouseClick(pictures->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(pictures->viewport(), Qt::LeftButton, {}, first);
        ClickButton(expose, "Übernehmen");
        AnswerMessageBox(QMessageBox::Yes);

        SavePdf(expose, Program.Folder.Path("golf.pdf"));
        const QString text = PdfText(Program.Folder.Path("golf.pdf"));
        // The lowered price, with the German thousands separator, shows that the exposé uses the
        // current offer and not the one first parked.
        EXPECT_TRUE(text.contains("VW Golf Variant") && text.contains("7.900")) << qPrintable(text);
        expose->close();
        AnswerMessageBox(QMessageBox::Yes);
    }

    void ExportTheWatchList()
    {
        ChooseFromRowMenu(Watched().Rows().first(), {"Exportieren", "Alle"});
        const QString path = Program.Folder.Path("export.zip");
        ExportTo(path);
        // The export writes the price without a separator, unlike the PDF.
        EXPECT_TRUE(Unzip(path).values().join().contains("\"7900\""));
    }

    void ParkACarFromTheInventory()
    {
        Program.StandIn.Control("inventory", {{"items", QJsonArray{Listing("VW Polo", 1200)}}});
        OpenPage("Bestand");
        const auto& page = Page<TInventoryPage>();
        FindWidget<QComboBox>(&page, "make")->setCurrentText("VW");
        FindWidget<QComboBox>(&page, "coststo")->setCurrentText("2000");
        ClickButton(&page, "startsearch");
        // Waits for the answer to the search and checks it at once: the Polo at 1,200 is within
        // the limit of 2,000.
        ASSERT_TRUE(WaitUntil([&] { return VisibleTexts(&page).contains("Gefundene Fahrzeuge: 1"); }));
        ClickButton(&page, "showresults");
        ClickRow(Page().ActiveList().Rows().first(), TCardArea::Park);
    }

    void ChangeTheSettings()
    {
        ClickButton(&Main(), "Einstellungen");
        auto* dialog = WaitForWindow<TfrProperties>();
        // The End key takes the last entry of each box. Nothing is checked here: the next start
        // has to come up dark and in English.
        for (const char* choice : {"language", "skin"})
            QTest::keyClick(FindWidget<QComboBox>(dialog, choice), Qt::Key_End);
        QTest::keyClick(FindWidget<QCheckBox>(dialog, "duplicates"), Qt::Key_Space);
        QTest::keyClick(dialog, Qt::Key_Return);
    }

    void CloseAndSave()
    {
        Main().close();
        // The label is taken from the program's translation, as the language has just been
        // changed.
        ClickButton(WaitForWindow<TTaskDialog>(), Parts().Translation().GetMSG(Msg::SaveAndClose));
        EXPECT_EQ(Program.WaitForExit(), 0);
        EXPECT_FALSE(Program.StandIn.Control("account")["loggedin"].toBool());
    }

    void FindEverythingTheNextMorning()
    {
        // Passes while the program is closed, so that the start has missed cars to ask about; the
        // next step waits for that question.
        Clock.Advance(14h);
        BeginLaunch();
        SkipMissedVehicles();
        EXPECT_TRUE(IsDark() && FindButton(&Main(), "Saved searches"));
        for (const TSearchEntryType type : {sePKW, seBike, seCamper})
            EXPECT_EQ(DM().Lists.Masks(type).Count(), 1) << type;
        EXPECT_EQ(Offers(Watched()), (QStringList{"VW Golf Variant 7900", "VW Polo 1200"}));
        EXPECT_EQ(Offers(Cars(seBike)), QStringList{"Honda CB 500 3000"});

        DeliverOne(Listing("VW Passat", 6000));
        // The parked Golf is no longer in the live list, so the new car stands there alone.
        EXPECT_EQ(Offers(Cars()), QStringList{"VW Passat 6000"});
        Parts().Menu.Open(pgParking, sePKW);
        SaveScreenshot(&Main(), "day-next-morning");
    }

private:
    // Looked up at each use, because the program is started twice and each run has lists of its
    // own.
    TVURDataList& Watched() const { return DM().Lists.Parking(sePKW); }

    static QStringList Offers(const TVURDataList& list)
    {
        QStringList offers;
        for (const TRowHandle& row : list.Rows())
            offers << row->CarsData.CarLabel + u' ' + row->CarsData.Costs;
        // Sorted, so that the comparisons do not depend on the order of the rows.
        offers.sort();
        return offers;
    }

    void SkipMissedVehicles()
    {
        // Met in German on the first day and in English on the second, hence the translated label.
        ClickButton(WaitForWindow<TTaskDialog>(), Parts().Translation().GetMSG(Msg::SkipMissed));
        AwaitStartUp();
    }
};

} // namespace

TEST_F(Day, FromTheFirstStartToTheNextMorning)
{
    // A failed assertion leaves only the step it stands in. The wrapper ends the test too, so that
    // no later step runs on a state that was never reached.
    ASSERT_NO_FATAL_FAILURE(StartForTheFirstTime());
    ASSERT_NO_FATAL_FAILURE(MakeSearches());
    ASSERT_NO_FATAL_FAILURE(CallAndParkAnAnnouncedCar());
    ASSERT_NO_FATAL_FAILURE(LearnOfALowerPrice());
    ASSERT_NO_FATAL_FAILURE(PrintAnExpose());
    ASSERT_NO_FATAL_FAILURE(ExportTheWatchList());
    ASSERT_NO_FATAL_FAILURE(ParkACarFromTheInventory());
    ASSERT_NO_FATAL_FAILURE(ChangeTheSettings());
    ASSERT_NO_FATAL_FAILURE(CloseAndSave());
    FindEverythingTheNextMorning();
}
