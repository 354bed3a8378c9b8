/*
 * Opens the program's smaller windows through menus, buttons or a signal and checks their texts,
 * their pictures and how they close. Two plain tests run without the program and compare finished
 * map addresses and slide show pages with exact strings. The others use a fixture that can wait
 * for the web pane of a window, because its content arrives some time after the window itself.
 * Where a test depends on stored settings, it changes them before the launch.
 */
#include "base/version.h"
#include "mainwindow/dialogs/about.h"
#include "mainwindow/dialogs/ad_pictures.h"
#include "mainwindow/dialogs/advanced_delete_dialog.h"
#include "mainwindow/dialogs/start_wizzard.h"
#include "mainwindow/dialogs/system_info.h"
#include "mainwindow/dialogs/web_window.h"
#include "masks/search_mask.h"
#include "support/program/dealer_test.h"

#include <QClipboard>
#include <QJsonDocument>

namespace {

class SmallWindows : public TDealerTest
{
protected:
    // Both conditions must hold in the same look, so text found while the pane is still loading
    // does not count. Returns false when the wait runs out.
    [[nodiscard]] static bool Shows(const QWidget* window, const QString& text)
    {
        const auto* pane = FindWidget<TDUVUzozivr>(window);
        return WaitUntil([&] { return !pane->IsLoading() && pane->HTML().contains(text); });
    }
};

// Packs the addresses as JSON in Base64, the form in which both SlideShowPage and the
// PicturesRequested signal take them. Base64 is plain ASCII, so Latin-1 loses nothing.
QString PictureList(const QJsonArray& addresses)
{
    return QString::fromLatin1(QJsonDocument(addresses).toJson().toBase64());
}

} // namespace

TEST(MapAddresses, NameAPlaceByPostalCodeOrElseByPosition)
{
    // A plus sign joins postal code and town, so a plus within the town has to become %2B. The
    // start has no postal code here and is given as latitude and longitude.
    EXPECT_EQ(RouteAddress("http://map", {"", "Köln", 50.9375, 6.96}, {"61348", "Bad \"H\" & Co+", 1, 2}),
              "http://map/maps?f=d&hl=de&geocode=&saddr=50.9375%2C%206.96&daddr=61348+Bad%20%22H%22%20%26%20Co%2B");
    // Only the start falls back to its position. A destination without a postal code keeps its
    // town behind an empty code, which gives "+Wien".
    EXPECT_EQ(RouteAddress("http://map", {"50667", "Köln", 50.9375, 6.96}, {"", "Wien", 48.2, 16.37}),
              "http://map/maps?f=d&hl=de&geocode=&saddr=50667+K%C3%B6ln&daddr=+Wien");
    EXPECT_EQ(LocationAddress("http://map", {"", "Wien", 48.2, 16.37}),
              "http://map/maps?f=d&hl=de&geocode=&saddr=48.2%2C%2016.37");
}

TEST(SlideShow, TakesOnlyWebAddressesAndKeepsThemInTheirAttribute)
{
    // Of the four entries only the http address remains, and the count "1 / 1" is made after the
    // others are dropped. Its quote, brackets and ampersand are escaped to stay within the
    // attribute, and its brace becomes %7B so that the address is not taken for the placeholder of
    // the dots. The second slides placeholder of the template stays as it is, since only the first
    // is filled.
    const QString pageTemplate = "{!SLIDES!}|{!DOTS!}|{!SLIDES!}";
    EXPECT_EQ(
        SlideShowPage(pageTemplate, PictureList({"javascript:x", "http://a/b?\"><&{!DOTS!}%1", "file:///c", 5})),
        R"(<div class="mySlides fade"><div class="numbertext">1 / 1</div>)"
        R"(<img src="http://a/b?&quot;&gt;&lt;&amp;%7B!DOTS!}%1" style="width:100%"><div class="text"></div></div>)"
        R"html(|<span class="dot" onclick="currentSlide(0)"></span>|{!SLIDES!})html");
    // An empty list still gives a page, with nothing in place of slides and dots.
    EXPECT_EQ(SlideShowPage(pageTemplate, PictureList({})), "||{!SLIDES!}");
    // Input that is no list of pictures gives no page at all, which differs from the empty list
    // above.
    EXPECT_FALSE(SlideShowPage(pageTemplate, "e30=") || SlideShowPage(pageTemplate, "?"));
}

TEST_F(SmallWindows, ShowTheWayToTheSeller)
{
    // Quotes and a backslash would break a carelessly built script or address, so the headings
    // must show this town unchanged.
    const QString town = R"(Köln "a\b')";
    Program.ChangeSettings([&](TProperties& settings) {
        settings.Postalcode = "50667";
        settings.City = town;
    });
    AddSearch(OpenSearch(seBike));
    Launch();
    OpenPage("Fahrzeuge", "Motorräder");
    const TRowHandle row = DeliverOne({}, seBike);
    // The country prefix has to be gone in the headings below, where DE-80331 appears as 80331.
    Cars(seBike).UpdateOffer(row, [](TDataEntry& offer) {
        offer.Postalcode = "DE-80331";
        offer.City = "München";
    });

    // The railway connection is asked for by town alone, the other two with postal codes.
    const std::pair<QString, QString> cases[] = {
        {"Standort anzeigen", "<h1>80331 München<"},
        {"Route planen", "<h1>50667 " + town + " → 80331 München<"},
        {"Bahnverbindung anzeigen", "<h1>" + town + " → München<"},
    };
    for (const auto& [command, heading] : cases) {
        ChooseFromRowMenu(row, {"Extras", command});
        auto* window = WaitForWindow<TWebWindow>();
        EXPECT_TRUE(Shows(window, heading)) << qPrintable(command);
        SaveScreenshot(window, command);
        // Closed so that the next round waits for its own window and does not find this one.
        window->close();
    }
}

TEST_F(SmallWindows, ThePictureWindowShowsEachGalleryAnew)
{
    Launch();
    // The galleries differ only in their first picture, which must be the active slide. A window
    // that kept the earlier gallery would fail in the second round.
    for (const char* name : {"/first.jpg", "/second.jpg"}) {
        emit Parts().Links.PicturesRequested(PictureList({Program.StandIn.Http(name), Program.StandIn.Http("/b.jpg")}));
        auto* window = WaitForWindow<TFormShowAdPictures>();
        EXPECT_TRUE(Shows(window, R"(fade active"><div class="numbertext">1 / 2</div><img src=")" +
                                      Program.StandIn.Http(name)));
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(SmallWindows, TheAdvancedDeleteAndThePicturesSpeakGermanInEveryLanguage)
{
    // The menus and buttons below are therefore English, while the two windows must stay German.
    Program.ChangeSettings([](TProperties& settings) { settings.SelectedLanguage = "English"; });
    Launch();
    OpenPage("Vehicles", "Cars");
    ChooseFromButton({"Delete all", "Advanced"});
    auto* dialog = WaitForWindow<TFormAdvancedVehicleDelete>();
    EXPECT_EQ(dialog->windowTitle(), "Erweitertes Löschen");
    const QString texts = VisibleTexts(dialog);
    for (const char* text : {"Bitte wählen Sie, in welcher Zeitspanne", "Fahrzeuge Löschen", "Abbrechen"})
        EXPECT_TRUE(texts.contains(text)) << text;
    EXPECT_EQ(FindWidget<QComboBox>(dialog, "cboTimeSpan")->itemText(7), "7 Tage");
    dialog->reject();

    emit Parts().Links.PicturesRequested(PictureList({Program.StandIn.Http("/a.jpg")}));
    auto* pictures = WaitForWindow<TFormShowAdPictures>();
    EXPECT_EQ(pictures->windowTitle(), "Fahrzeugbilder");
    EXPECT_TRUE(VisibleTexts(pictures).contains("ESC schließt das Fenster."));
}

TEST_F(SmallWindows, TellAboutTheProgramAndTheSystem)
{
    Launch();
    ClickButton(&Main(), "Systeminformationen");
    auto* info = WaitForWindow<TSystemInfo>();
    SaveScreenshot(info, "system");
    ClickButton(info, "Kopieren");
    // The clipboard is checked instead of the window, so this also proves that the copy button
    // works.
    for (const QString& fact : {GetVersion(), Program.Folder.Path(), QString("Abruf neuer Angebote: ein")})
        EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(fact)) << qPrintable(fact);
    ClickButton(info, "Schließen");

    ClickButton(&Main(), "Info");
    auto* about = WaitForWindow<TAbout>();
    SaveScreenshot(about, "about");
    auto* logo = FindWidget<QLabel>(about, "logo");
    // Neither the middle button alone nor Shift with the left button may open the hidden window;
    // it takes both together.
    QTest::mouseClick(logo, Qt::MiddleButton);
    QTest::mouseClick(logo, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(VisibleWindow<TEasterEgg>());

    QTest::mouseClick(logo, Qt::MiddleButton, Qt::ShiftModifier);
    // A reference, so the check after closing sees the present state: the music must stop with the
    // window.
    const TFakeSoundPlayer& sounds = Program.Platform.Sounds();
    EXPECT_TRUE(sounds.IsPlaying && QFile::exists(sounds.Played.last()));
    SaveScreenshot(WaitForWindow<TEasterEgg>(), "credits");
    WaitForWindow<TEasterEgg>()->close();
    EXPECT_FALSE(sounds.IsPlaying);
}

TEST_F(SmallWindows, TheWizardComesUntilItIsUnticked)
{
    Program.ChangeSettings([](TProperties& settings) { settings.ShowWizzard = true; });
    BeginLaunch();
    auto* wizard = WaitForWindow<TStartWizzard>();
    // Finds the labels whose object name contains PIC. A picture that could not be loaded leaves
    // an empty pixmap.
    for (const QLabel* picture : wizard->findChildren<QLabel*>(QRegularExpression("PIC")))
        EXPECT_FALSE(picture->pixmap().isNull()) << qPrintable(picture->objectName());
    int page = 0;
    // Each page is photographed before its button is clicked, so the four clicks give wizard-1 to
    // wizard-4.
    for (const char* button : {"Weitere Erklärungen", "Weiter", "Weiter", "Schließen"}) {
        SaveScreenshot(wizard, "wizard-" + QString::number(++page));
        ClickButton(wizard, button);
    }
    // The launch has to go on by itself after the wizard. Without this wait the program might be
    // ended before that could be seen.
    EXPECT_TRUE(WaitUntil([&] { return DM().DataHandling.IsRunning(); }));
    Quit();

    // The wizard must return, because closing it the first time did not touch its tick. Only the
    // click below removes the tick.
    BeginLaunch();
    wizard = WaitForWindow<TStartWizzard>();
    ClickButton(wizard, "Diesen Assistenten bei jedem Start anzeigen.");
    wizard->close();
    Quit();
    EXPECT_FALSE(Program.StoredSettings().ShowWizzard);
}

/// scripts/make-wizard-pictures takes the screenshots of this test.
TEST_F(SmallWindows, TheWizardsStepsCanBeFollowed)
{
    TSearchEntry everyCar = OpenSearch(sePKW);
    everyCar.Name = "PKW";
    AddSearch(everyCar);
    Launch({1000, 600});
    // Fetched once but used in every round, so it has to give each text in the language selected
    // at that moment.
    const TFormTexts texts = Parts().Texts();
    for (const QString& language : Parts().Translation().Languages()) {
        DM().Parts.Settings.Set(&TProperties::SelectedLanguage, language);
        // The number becomes part of the file name, such as English-PIC6. The steps are taken in
        // the order that suits the program and not by number: 6, 1, 2 to 5, 7, 8.
        const auto shoot = [&](QWidget* widget, int number) {
            SaveScreenshot(widget, language + "-PIC" + QString::number(number));
        };
        OpenPage(texts.Text("masks"), texts.Text("pkw"));
        ChooseFromButton({texts.Text("new"), texts.Text("newpkw")});
        auto* mask = WaitForWindow<TSearchMask>();
        QTest::keyClicks(FindWidget<QLineEdit>(mask, "name"), "Golf");
        shoot(mask, 6);
        mask->close();

        ClickRow(DM().Lists.Masks(sePKW).Rows().first());
        shoot(&Main(), 1);
        // The four buttons receive the numbers 2 to 5.
        int number = 2;
        for (const char* button : {"new", "edit", "delete", "deleteallbutton"})
            shoot(FindButton(&Page<TPage>(), texts.Text(button)), number++);

        OpenPage(texts.Text("cars"), texts.Text("pkw"));
        shoot(FindButton(&Parts().Menu, texts.Text("cars")), 7);
        const TRowHandles rows = Deliver({QJsonObject(), QJsonObject(), QJsonObject(), QJsonObject()});
        // Pictures arrive after their offers, so the screenshot has to wait until all four rows
        // have one.
        ASSERT_TRUE(WaitUntil([&] {
            return std::ranges::all_of(rows, [](const TRowHandle& row) { return row->CarsData.HasPicture(); });
        }));
        shoot(&Cars(), 8);
    }
}
