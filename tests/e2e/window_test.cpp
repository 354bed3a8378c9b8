#include "base/version.h"
#include "mainwindow/frame/top_bar.h"
#include "mainwindow/life/init_status.h"
#include "mainwindow/pages/start_page.h"
#include "support/program/dealer_test.h"
#include "support/widgets/browser.h"
#include "ui/browser/addresses.h"
#include "ui/task_dialog.h"

#include <QProgressBar>
#include <QTableView>

namespace {

class Window : public TDealerTest
{
protected:
    /// Notes each step of the start-up's progress window as its percentage and text.
    class TProgressNotes final : public QObject
    {
    public:
        // Has to be created before the launch, since the bar is noticed only at the moment it
        // joins the progress window.
        TProgressNotes() { qApp->installEventFilter(this); }

        QStringList Notes;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* status = event->type() == QEvent::ChildAdded ? qobject_cast<TInitStatus*>(watched) : nullptr;
            if (!status)
                return false;
            // Qt can report a child that is still in its constructor, and the cast then gives
            // null. Only a bar that is complete when it is added gets connected.
            if (auto* bar = qobject_cast<QProgressBar*>(static_cast<QChildEvent*>(event)->child()))
                connect(bar, &QProgressBar::valueChanged, this, [this, status](int percent) {
                    // The label is read when the value changes, so a step must set its text before
                    // its percentage. A repeated percentage sends no signal and leaves no note.
                    const auto* label = status->findChild<QLabel*>();
                    Notes << QString::number(percent) + " " + (label ? label->text() : QString());
                });
            return false;
        }
    };

    /// Overwrites the last page of the database, which opening it does not read.
    void DamageDatabase()
    {
        {
            // The inner block closes the database, so that the file is complete when it is read
            // below.
            TDBHandling db(Program.Folders().GetVURDBFile(), Clock);
            ASSERT_TRUE(db.CheckDBStructure("50667"));
            // The filler is larger than the 12,000 bytes overwritten and is written last, so the
            // damage is meant to fall on it and not on the program's tables.
            db.DB.Exec("CREATE TABLE filler AS SELECT zeroblob(20000)");
        }
        const QByteArray file = Program.Folder.Read("vur.vdb");
        // Cuts off as many bytes as it appends, so the file keeps its size and only its content is
        // wrong.
        Program.Folder.Write("vur.vdb", file.chopped(12'000) + QByteArray(12'000, 'x'));
    }
};

} // namespace

TEST_F(Window, OpensOnTheStartPageWhoseOwnLinksLeadToTheBrowser)
{
    Launch();
    ASSERT_TRUE(PaneShows("Willkommen bei VUR Rido"));
    EXPECT_TRUE(VisibleTexts(&Page<TStartPage>()).contains("Willlkommen")) << "As it has always been written";
    EXPECT_EQ(Program.StandIn.Received("/normal_de/").back().Query["ver"], GetVersion() + "_win");
    EXPECT_TRUE(WaitUntil([this] { return Program.StandIn.Control("account")["version"] == GetVersion(); }));

    // The page's script alone opens nothing, however often it asks; his click on its link opens the one.
    const QStringList& opened = Program.Platform.Desktop().Links;
    TDUVUzozivr& pane = *FindWidget<TDUVUzozivr>(&Page<TPage>());
    // Twenty rounds with three attempts each make 60 tries to open something without a click by
    // the user.
    pane.ExecJS("for (let i = 0; i < 20; ++i) { open(help.href); open('http://other.example/'); help.click() }");
    Clock.Advance(2s);
    // Waits for an answer from the page, so the script before it has run by the time the list is
    // checked.
    Evaluate(pane, "1");
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_TRUE(ClickInPage(pane, "#help"));
    ASSERT_TRUE(WaitUntil([&] { return !opened.isEmpty(); }));
    ChooseFromButton({"Hilfe", "Hilfe Anzeigen"});
    // The same address twice: once from the click in the page, once from the help menu.
    EXPECT_EQ(opened, QStringList(2, Program.StandIn.Http("/website/hilfe/")));
    ChooseFromButton({"Hilfe", "Fernwartung"});
    EXPECT_TRUE(AnswerMessageBox().contains("nicht installiert"));
}

TEST_F(Window, ADesktopWithoutABrowserSaysSoAtEveryHandOff)
{
    AddSearch(OpenSearch(sePKW));
    Launch();
    OpenPage("Fahrzeuge", "PKWs");
    const TRowHandle row = DeliverOne();
    // Switched off only after the row has arrived. From here on each attempt to open a page must
    // end in the same message.
    Program.Platform.Desktop().Works = false;
    const QString notOpened = "Die Seite lässt sich nicht im Browser öffnen.";

    DoubleClickRow(row);
    EXPECT_EQ(AnswerMessageBox(), notOpened);
    ChooseFromRowMenu(row, {"Inserat Drucken"});
    EXPECT_EQ(AnswerMessageBox(), notOpened);
    ChooseFromButton({"Hilfe", "Hilfe Anzeigen"});
    EXPECT_EQ(AnswerMessageBox(), notOpened);
}

TEST_F(Window, BlanksOnlyThePaneBesideTheListsThatItIsGiven)
{
    Launch();
    Program.StandIn.Answer("/seite-zum-leeren", 200, "<!DOCTYPE html><body>Seite", TStandIn::Always,
                           {{"Content-Type", "text/html; charset=utf-8"}});
    const QString address = Program.StandIn.Http("/seite-zum-leeren");
    std::map<TPageKind, TDUVUzozivr*> panes;
    for (const TResultPage* page : Main().findChildren<TResultPage*>())
        panes[page->Kind()] = page->Pane();
    // The map has one entry for each page kind, so two pages of the same kind would show up here
    // as a smaller number.
    ASSERT_EQ(panes.size(), 6U);
    const auto blanked = [&] {
        std::set<TPageKind> kinds;
        for (const auto& [kind, pane] : panes) {
            if (pane->Url() == BlankAddress)
                kinds.insert(kind);
        }
        return kinds;
    };
    for (const auto& [kind, pane] : panes)
        pane->LoadURL(address);
    // All panes must have left the blank address first, or a pane that never loaded would pass for
    // a blanked one.
    ASSERT_TRUE(WaitUntil([&] { return blanked().empty(); }));

    // Neither a null pointer nor the start page's pane may blank a result page. The cast gives
    // both list entries the same type, which the braces need.
    for (const TDUVUzozivr* pane : {static_cast<TDUVUzozivr*>(nullptr), Page<TStartPage>().Pane()})
        Main().ClearAllBrowsers(pane);
    // Lets queued work run first, so that a pane blanked with a delay would still be noticed.
    DeliverPendingEvents();
    EXPECT_TRUE(blanked().empty());
    EXPECT_TRUE(PaneShows("Willkommen bei VUR Rido"));

    Main().ClearAllBrowsers(panes.at(pgCars));
    EXPECT_TRUE(WaitUntil([&] { return blanked() == std::set{pgCars}; }));
}

TEST_F(Window, TheHintLineEmptiesWhenAButtonOpensItsMenu)
{
    Launch();
    const auto* hint = FindWidget<QLabel>(&Main(), "lblHint");
    QAbstractButton* help = FindButton(&Main(), "Hilfe und Fernwartung");
    QEnterEvent enter{QPointF(), QPointF(), QPointF()};
    // The event is sent directly, and no leave event follows. The line must therefore be emptied
    // by the opening of the menu.
    QApplication::sendEvent(help, &enter);
    EXPECT_EQ(hint->text(), "Hilfe und Fernwartung");
    ChooseFromButton({"Hilfe und Fernwartung", "Fernwartung"});
    AnswerMessageBox();
    EXPECT_EQ(hint->text(), "");
}

TEST_F(Window, KeepsSwitchesColumnsAndZoomForTheNextRun)
{
    Program.ChangeSettings([](TProperties& settings) { settings.CarsDefaultView = 1; });
    Launch();
    ClickButton(&Main(), "Direkt-Anruf ein- oder ausschalten");
    EXPECT_EQ(FindButton(&Main(), "Direkt-Anruf ein- oder ausschalten")->toolTip(),
              "Direkt-Anruf ein- oder ausschalten (jetzt ausgeschaltet)");
    ClickButton(&Main(), "App Benachrichtigung ein- oder ausschalten");
    // The message does not undo the switch: it is still on in the next run, as checked below.
    EXPECT_TRUE(AnswerMessageBox().contains("keine Suchfilter"));
    OpenPage("Fahrzeuge");
    // Home selects the first entry of the zoom box, which is level 0 after the restart.
    QTest::keyClick(FindWidget<QComboBox>(&Page().Browser()), Qt::Key_Home);
    // Hides column 3 for the cars alone. The motorcycles' table must still show it, so each
    // category keeps its own layout.
    Cars().LoadColumnLayout(TIniFile("[pDataList]\nvis3=0\n"));
    // Leaves by closing the window and confirming, so the settings must be stored on this way out
    // as well.
    Main().close();
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_EQ(Program.WaitForExit(), 0);

    Launch();
    OpenPage("Fahrzeuge");
    EXPECT_TRUE(!DM().Switches.DirectCallStatus() && DM().Switches.EnableSounds());
    EXPECT_TRUE(FindButton(&Main(), "App Benachrichtigung ein- oder ausschalten")->isChecked());
    EXPECT_EQ(Page().Browser().Pane().ZoomLevel(), 0);
    EXPECT_TRUE(FindWidget<QTableView>(&Cars())->isColumnHidden(3));
    EXPECT_FALSE(FindWidget<QTableView>(&Cars(seBike))->isColumnHidden(3));
}

TEST_F(Window, IsMinimisedWhereThereIsNoTrayAndComesBackOnThePageAskedFor)
{
    Launch();
    Choose(OpenTrayMenu(), {"Einblenden/Ausblenden"});
    // A minimised window still counts as visible in Qt. Both checks together rule out that it was
    // hidden, with no tray to bring it back.
    EXPECT_TRUE(Main().isVisible() && Main().isMinimized());
    Choose(OpenTrayMenu(), {"Suchmasken"});
    EXPECT_TRUE(!Main().isMinimized() && Page<TPage>().Kind() == pgMasks);

    Choose(OpenTrayMenu(), {"Beenden"});
    AnswerMessageBox(QMessageBox::No);
    // After a "No" the feed must still be running.
    EXPECT_TRUE(DM().DataHandling.IsRunning());
}

TEST_F(Window, AnErrorAtTheStartIsShownAndLocksNothing)
{
    Program.Folders().GetVURVehiclesDir();
    // The file is not a readable list, so loading it fails and the start ends with a message. The
    // pages and the feed must work all the same.
    Program.Folder.Write("saved/1.dat", "no list");
    Launch();
    EXPECT_TRUE(AnswerMessageBox().contains("nicht alles geladen"));
    OpenPage("Fahrzeuge");
    EXPECT_TRUE(DM().DataHandling.IsRunning());
}

TEST_F(Window, ADamagedDatabaseHoldsTheStartUpUntilTheDealerDecides)
{
    DamageDatabase();
    BeginLaunch();
    ClickButton(WaitForWindow<TTaskDialog>(), "Beenden");
    EXPECT_FALSE(FindWidget<TTopBar>(&Main())->isEnabled());
    AnswerMessageBox();
    EXPECT_EQ(Program.WaitForExit(), 0);
    // Leaving at the question must not have made a backup; the same holds for quitting while it is
    // open.
    EXPECT_TRUE(QDir(Program.Folders().GetVURBackupDir()).isEmpty());

    BeginLaunch();
    // The question has to be on the screen before Quit, or the program would be left at some other
    // point of its start.
    WaitForWindow<TTaskDialog>();
    Quit();
    EXPECT_TRUE(QDir(Program.Folders().GetVURBackupDir()).isEmpty());
    // Quitting halfway through the start must not store the sound as switched off.
    EXPECT_TRUE(Program.StoredSettings().SoundEnabledAtExit);

    BeginLaunch();
    ClickButton(WaitForWindow<TTaskDialog>(), "Trotzdem fortfahren");
    // Going on despite the damage has to bring the program as far as a running feed.
    EXPECT_TRUE(WaitUntil([this] { return DM().DataHandling.IsRunning(); }));
}

TEST_F(Window, TheStartUpShowsEachStepOfItsProgress)
{
    TProgressNotes progress;
    Launch();
    EXPECT_EQ(progress.Notes.mid(0, 6),
              (QStringList{"1 Die Datenbank wird vorbereitet...", "15 Die Datenbank wird vorbereitet...",
                           "25 Suchfilter werden geladen...", "45 Geparkte Fahrzeuge werden geladen...",
                           "70 Die Fahrzeuglisten werden vorbereitet...", "85 Die Serverdaten werden gelesen..."}));
    // Six steps are compared word for word, then eight that are only counted, and the last: 15 in
    // all.
    EXPECT_EQ(progress.Notes.size(), 15);
    EXPECT_EQ(progress.Notes.last(), "100 Fertig.");
}

TEST_F(Window, FertigStandsInTheProgressWindowBeforeItGoes)
{
    for (const auto& [language, skin] : {std::pair("Deutsch", skSterling), std::pair("English", skDark)}) {
        Program.ChangeSettings([&](TProperties& settings) {
            settings.SelectedLanguage = language;
            settings.SelectedSkin = skin;
        });
        // Returns before the start-up has ended, which leaves time to connect to the bar before it
        // reaches 100.
        BeginLaunch();
        auto* status = FindWidget<TInitStatus>(&Main());
        std::optional<std::chrono::milliseconds> done;
        QObject::connect(FindWidget<QProgressBar>(status), &QProgressBar::valueChanged, status, [&](int percent) {
            if (percent == 100)
                done = Clock.Ticks();
        });
        ASSERT_TRUE(WaitUntil([&] { return done.has_value(); }));
        EXPECT_TRUE(status->isVisible());
        SaveScreenScreenshot(QString("start-up-done-") + language);
        AwaitStartUp();
        EXPECT_FALSE(status->isVisible());
        // Measured on the test clock from the moment of 100 percent: the finished text has to
        // stand for at least 750 ms.
        EXPECT_GE(Clock.Ticks() - *done, 750ms);
        Quit();
    }
}

TEST_F(Window, FollowsAChangeOfLanguage)
{
    Launch();
    OpenPage("Fahrzeuge");
    // The change is made while the program runs, and the texts must follow without a restart.
    // "Vehicles: 0" covers a text that is put together with a number.
    DM().Parts.Settings.Set(&TProperties::SelectedLanguage, "English");
    const QString texts = VisibleTexts(&Main());
    for (const char* text : {"Saved searches", "View: VUR", "Vehicles: 0"})
        EXPECT_TRUE(texts.contains(text)) << text;
}
