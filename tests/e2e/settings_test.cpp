#include "alerts/remote/growl_dialog.h"
#include "app/login_dialog.h"
#include "app/settings/settings_dialog.h"
#include "app/settings/settings_page.h"
#include "base/json.h"
#include "support/program/dealer_test.h"
#include "telephony/dial_app/remote_dial_dialog.h"
#include "ui/colors.h"

#include <QListWidget>
#include <QMetaProperty>
#include <QProcess>

namespace {

using TValues = QMap<QString, QVariant>;

class Settings : public TDealerTest
{
protected:
    // Needs the main window, so the program must be launched and past the login. The caption is
    // looked up in the current language, which keeps this working after a test has switched to
    // English.
    void Open()
    {
        ClickButton(&Main(), Parts().Texts().Text("settings"));
        Dialog = WaitForWindow<TfrProperties>();
    }

    // Starts the program and stops at the login, so nothing but the dialog itself can change the
    // settings meanwhile. The caption is fixed, so this works only while the program speaks
    // German.
    void OpenAtLogin()
    {
        Program.Start();
        ClickButton(WaitForWindow<TLoginDialog>(), "Einstellungen");
        Dialog = WaitForWindow<TfrProperties>();
    }

    QListWidget& Menu() const { return *FindWidget<QListWidget>(Dialog, "pages"); }

    /// Turns to the page of the control.
    QWidget* Field(const QString& name) const
    {
        // A control on a page that is not shown counts as invisible, so the pages are turned from
        // the first one until it appears. A control that is already visible turns nothing. One
        // that stays hidden on all pages leaves the window on the last page and is returned
        // hidden.
        auto* control = FindWidget<QWidget>(Dialog, name);
        for (int page = 0; page < Menu().count() && !control->isVisible(); ++page)
            Menu().setCurrentRow(page);
        // Lets the events that the page change posted take effect before the caller reads, grabs
        // or clicks the control.
        DeliverPendingEvents();
        return control;
    }

    /// A choice is entered by its number.
    static QMetaProperty ValueProperty(const QWidget* control)
    {
        // The user property of a QComboBox is its text, which changes with the language. The index
        // stays comparable when a test saves in German and reads in English.
        const QMetaObject* type = control->metaObject();
        return qobject_cast<const QComboBox*>(control) ? type->property(type->indexOfProperty("currentIndex"))
                                                       : type->userProperty();
    }

    // QMap hands out its keys in sorted order, so fields are filled alphabetically by object name
    // and not as written in the test: proxyserver comes before useproxy. A failed assertion leaves
    // only this helper, and the calling test goes on.
    void Enter(const TValues& values) const
    {
        for (const auto [name, value] : values.asKeyValueRange())
            ASSERT_TRUE(ValueProperty(Field(name)).write(Field(name), value)) << qPrintable(name);
    }

    TValues Shown() const
    {
        // Reads the controls of all pages without turning to them.
        TValues values;
        // The pattern needs at least one character, so unnamed widgets drop out, as do Qt's inner
        // widgets such as qt_spinbox_lineedit and the page list itself. A name that merely begins
        // with "pages" would still be taken.
        for (const QWidget* control : Dialog->findChildren<QWidget*>(QRegularExpression("^(?!qt_|pages$)."))) {
            // A push button also has a user property, its checked state, but holds no setting.
            // Labels and plain containers have none and fail the validity check below.
            const auto* button = qobject_cast<const QPushButton*>(control);
            if (!button && ValueProperty(control).isValid())
                values[control->objectName()] = ValueProperty(control).read(control);
        }
        return values;
    }

    void Save() const { QTest::keyClick(Dialog, Qt::Key_Return); }

    // One complete visit to the window from the main window. The assertion catches refused input,
    // which would leave the window open and disturb the next visit.
    void Change(const TValues& values)
    {
        Open();
        Enter(values);
        Save();
        ASSERT_FALSE(VisibleWindow<TfrProperties>());
    }

    /// The keys of config.ini that have the same value as in that earlier content.
    QStringList UnchangedKeys(const QByteArray& earlier) const
    {
        // Walks the keys of the present file, so a key that exists only in the earlier content is
        // not reported. Three sections are reported by their own name instead of by key; such an
        // entry means that at least one key in that section is unchanged.
        const TIniFile before(earlier);
        const TIniFile after(Program.Folder.Read("config.ini"));
        QStringList keys;
        for (const QString& section : after.Sections()) {
            for (const QString& key : after.Keys(section)) {
                if (after.ReadString(section, key) == before.ReadString(section, key))
                    keys << (section == "estatus" || section == "userdata" || section == "expose" ? section : key);
            }
        }
        // Several unchanged keys of one section yield the same name. Removing repeats and sorting
        // makes the result comparable with one fixed text.
        keys.removeDuplicates();
        keys.sort();
        return keys;
    }

    // Reads the code from the pixels on screen with the external tool zbarimg, so it proves what a
    // phone would see. Without that tool the result is empty. It also leaves the window on the
    // page of the code.
    QString ScannedCode() const
    {
        const QString picture = Program.Folder.Path("code.png");
        Field("qrcode")->grab().save(picture);
        QProcess reader;
        reader.start("zbarimg", {"--quiet", "--raw", "--nodbus", picture});
        reader.waitForFinished(-1);
        return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
    }

    // Becomes null when the window is destroyed, so it never dangles after a save or a cancel.
    QPointer<TfrProperties> Dialog;
};

} // namespace

TEST_F(Settings, EveryControlRoundTripsAndNoChoiceIsMissing)
{
    const QString picture = Program.Folder.Path("logo.png");
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(picture));
    ASSERT_TRUE(QFile::copy(":/sounds/Info.wav", Program.Folder.Path("own.wav")));
    // All ticks are inverted further down. This marketplace starts unticked so that it ends up
    // ticked, because a save without a single marketplace is refused.
    Program.ChangeSettings([](TProperties& settings) { settings.UsedMarketplaces[mpMobile] = false; });
    // Taken before the window opens, as the base of the exact list below. That list fails when a
    // control stops being saved and also when a listed key starts to change, so a new key in
    // config.ini needs a control or an entry there.
    const QByteArray before = Program.Folder.Read("config.ini");

    OpenAtLogin();
    TValues values = Shown();
    // The binding refers into the map, so assigning to value changes the map. Every control gets a
    // value that differs from its present one.
    for (auto [name, value] : values.asKeyValueRange()) {
        // Numbers and choices move by one: 0 becomes 1, 5 becomes 4. Stepping down from anything
        // but 0 keeps the last entry of a list within its range. A decimal field is given the
        // length of its name plus a quarter, so a name of eight letters gives 8.25.
        if (value.typeId() == QMetaType::Bool)
            value = !value.toBool();
        else if (value.typeId() == QMetaType::QString)
            value = name + ".example";
        else if (value.typeId() == QMetaType::Double)
            value = name.size() + 0.25;
        else
            value = value.toInt() + (value.toInt() == 0 ? 1 : -1);
    }
    // Replaces the generic values where the window checks its input, such as files, mail addresses
    // and the postal code. The blanks around the password must survive saving and loading.
    values.insert({{"soundfile", Program.Folder.Path("own.wav")},
                   {"logofile", picture},
                   {"signfile", picture},
                   {"email", "a@example.org"},
                   {"mailreceiver", "b@example.org"},
                   {"userzip", "10115"},
                   {"dun", "0"},
                   {"channel", 6},
                   {"callprogram", "/bin/sh"},
                   {"notifytype", 2},
                   {"proxypassword", " secret "}});
    Enter(values);
    // The values of this second window are not in the map. That they are saved shows only in their
    // keys being absent from the list of unchanged keys.
    Click(qobject_cast<QAbstractButton*>(Field("growlbutton")));
    auto* growl = WaitForWindow<TGrowlExt>();
    FindWidget<QCheckBox>(growl)->setChecked(true);
    for (QLineEdit* edit : growl->findChildren<QLineEdit*>())
        edit->setText("4711");
    QTest::keyClick(growl, Qt::Key_Return);
    Save();
    ASSERT_FALSE(VisibleWindow<TfrProperties>()) << qPrintable(VisibleTexts(Dialog));
    EXPECT_TRUE(Program.Platform.Desktop().Autostart);

    // What is left the program sets by itself, is chosen in another window, has no effect, or is another channel.
    EXPECT_EQ(UnchangedKeys(before).join(u' '),
              "defaultadvancedreloadval estatus expose ipsync lastbackup lastdefinitionupdate lastshutdown "
              "lastupdatecheck maxthreadspkw showprofileselection showvpinfo tempdata topoffersdistance "
              "topofferspricetype topofferstype uniqueid updateignoredays usecallto usephoner userdata useskype "
              "usevurremotedial xlite");

    // A fresh start makes the values come from the file and not from memory. The caption is
    // English now, because the inverted choice moved the language from 0 to 1.
    Quit();
    Program.Start();
    ClickButton(WaitForWindow<TLoginDialog>(), "Settings");
    Dialog = WaitForWindow<TfrProperties>();
    const TValues shown = Shown();
    // Compared as text, since a value may be entered as one type and read back as another, such as
    // "0" and 0.
    for (const auto [name, value] : values.asKeyValueRange())
        EXPECT_EQ(shown[name].toString(), value.toString()) << qPrintable(name);
}

TEST_F(Settings, BadInputIsRefusedBesideItsFieldAndCancelChangesNothing)
{
    // A file that exists and can be read, so the cases that use it fail on its content or its
    // missing execute permission and not on a wrong path.
    const QString text = Program.Folder.Write("text.wav", "neither sound nor picture");
    TValues noMarketplace;
    for (const TMarketplaceInfo& marketplace : Marketplaces)
        noMarketplace[marketplace.Key] = false;
    // Each case holds the input, the field beside which the complaint must appear, and a piece of
    // that complaint.
    const std::tuple<TValues, const char*, const char*> cases[] = {
        {{{"defaultsound", false}, {"soundfile", text}}, "soundfile", "lesbare WAVE"},
        {{{"mailreceiver", "anna@"}}, "mailreceiver", "keine E-Mail"},
        {noMarketplace, "marketplaces", "mindestens einen"},
        {{{"userzip", "00000"}}, "userzip", "nicht bekannt"},
        {{{"useproxy", true}, {"proxyserver", "http://proxy"}}, "proxyserver", "nur den Namen"},
        {{{"useproxy", true}, {"proxyserver", "proxy"}}, "proxyport", "den Port"},
        {{{"dataserver", "host/path"}}, "dataserver", "Name:Port"},
        {{{"channel", 6}, {"callprogram", text}}, "callprogram", "ausführbares"},
        {{{"usedun", true}, {"dun", "x"}}, "dun", "nur Ziffern"},
        {{{"usesign", true}, {"signfile", text}}, "signfile", "lesbares Bild"},
        {{{"autostart", true}}, "autostart", "automatische Start"},
    };
    // Makes the fake desktop refuse, which the autostart case needs for its complaint.
    Program.Platform.Desktop().Works = false;
    const QByteArray before = Program.Folder.Read("config.ini");

    OpenAtLogin();
    const TValues sound = Shown();
    for (const auto& [values, field, complaint] : cases) {
        // Puts back the initial values first, so that the fault of the previous case cannot cause
        // the complaint of this one.
        Enter(sound);
        Enter(values);
        // Turns to the page of another control. Only then does the visible field below show that
        // saving turned to the page with the fault.
        Field("company");
        Save();
        ASSERT_TRUE(Dialog->isVisible()) << field;
        EXPECT_TRUE(FindWidget<QWidget>(Dialog, field)->isVisible()) << field;
        EXPECT_TRUE(VisibleTexts(Dialog).contains(complaint)) << field;
        SaveScreenshot(Dialog, QString("refused-") + field);
    }
    ClickButton(Dialog, "Abbrechen");
    EXPECT_EQ(Program.Folder.Read("config.ini"), before);
}

TEST_F(Settings, SavingKeepsWhatChangedMeanwhileAndSaysWhenItFails)
{
    Launch();
    Open();
    // Changes a setting behind the open window. If saving wrote back everything the window had
    // loaded, this city would be lost.
    DM().Parts.Settings.Set(&TProperties::City, "Bonn");
    Enter({{"company", "Autohaus"}});

    // A folder in place of the file makes writing fail without touching permissions.
    const QString file = Program.Folder.Path("config.ini");
    ASSERT_TRUE(QFile::remove(file) && QDir().mkdir(file));
    Save();
    AnswerMessageBox();
    EXPECT_TRUE(VisibleTexts(Dialog).contains("lassen sich nicht speichern"));

    ASSERT_TRUE(QDir().rmdir(file));
    // The window stayed open with its input, so a second attempt needs nothing entered again.
    Save();
    EXPECT_EQ(Program.StoredSettings().City + Program.StoredSettings().Company, "BonnAutohaus");
}

TEST_F(Settings, TheRunningProgramFollows)
{
    AddSearch(OpenSearch(sePKW));
    Launch();
    // A reference, so sounds played later show up in it.
    const QStringList& played = Program.Platform.Sounds().Played;
    Change({{"language", 1}, {"skin", skDark}, {"soundmode", smOnlyParking}});
    EXPECT_TRUE(IsDark() && FindButton(&Main(), "Saved searches"));
    // A car offer must stay silent while only parking offers may sound. Silence can only be judged
    // after some time, so the clock is moved on before looking.
    DeliverOne();
    Clock.Advance(1s);
    EXPECT_TRUE(played.isEmpty());
    Change({{"soundmode", smOnlyCars}});
    DeliverOne();
    EXPECT_TRUE(WaitUntil([&] { return !played.isEmpty(); }));

    // Only a proxy is asked for a server that does not exist.
    Change({{"dataserver", "offers.invalid"},
            {"useproxy", true},
            {"proxyserver", "localhost"},
            {"proxyport", QUrl(Program.StandIn.Http("")).port()}});
    EXPECT_TRUE(WaitUntil([&] { return !Program.StandIn.Received("offers.invalid").empty(); }));
}

TEST_F(Settings, GrowlIsRegisteredAgainWhenTheDialogClosesButNotForTheProgramsOwnNotes)
{
    const int port = Program.StandIn.Control("growl")["port"].toInt();
    Program.ChangeSettings([port](TProperties& settings) {
        settings.NotificationType = ntGrowl;
        settings.IsNetworkNotification = true;
        settings.GrowlHost = "127.0.0.1";
        settings.GrowlPort = port;
    });
    Launch();
    const auto registrations = [this] {
        return JsonTexts(Program.StandIn.Control("growl")["messages"]).filter("GNTP/1.0 REGISTER").size();
    };
    // Waits for a further registration and then insists on exactly one: from 1 the count must
    // reach 2, and 3 would fail.
    const auto registeredAgain = [&](qsizetype before) {
        return WaitUntil([&] { return registrations() > before; }) && registrations() == before + 1;
    };
    ASSERT_TRUE(WaitUntil([&] { return registrations() == 1; })) << "When the program starts";
    TPropertiesHandling& settings = DM().Parts.Settings;
    // Values that the program notes for itself. Had one of them caused a registration, the count
    // after closing the window would be above 2.
    settings.Set(&TProperties::LastBackup, qint64{1'700'000'000});
    settings.Set(&TProperties::LastShutdown, qint64{1'700'000'000});
    settings.Set(&TProperties::LastUpdateCheck, qint64{1'700'000'000});

    Open();
    Dialog->reject();
    EXPECT_TRUE(registeredAgain(1)) << "Only now";
    // The count goes from 1 at the start to 2 after cancelling, 3 after the new code, which takes
    // effect while the window is still open, and 4 after saving.
    Open();
    Field("qrcode");
    ClickButton(Dialog, "Neuer Code");
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(registeredAgain(2));
    AnswerMessageBox();
    Save();
    EXPECT_TRUE(registeredAgain(3));
}

TEST_F(Settings, AnIntegrationThatTheListLacksHidesThePanesAndIsKept)
{
    AddSearch(OpenSearch(sePKW));
    // The list in the window has no entry of its own for 2, yet the value must survive a save that
    // changes something else.
    Program.ChangeSettings([](TProperties& settings) { settings.BrowserIntegration = 2; });
    Launch();
    OpenPage("Fahrzeuge");
    ClickRow(DeliverOne());
    EXPECT_TRUE(Page().Browser().isHidden() && !Page().Browser().Row());

    Open();
    EXPECT_EQ(qobject_cast<QComboBox*>(Field("integration"))->currentText(), "Ausgeblendet");
    SaveScreenshot(Dialog, "integration-hidden");
    Enter({{"company", "Autohaus"}});
    Save();
    ASSERT_FALSE(VisibleWindow<TfrProperties>());
    EXPECT_EQ(Program.StoredSettings().BrowserIntegration, 2);

    // Choosing a real entry does replace the kept value, and the pane returns without a restart.
    Change({{"integration", 0}});
    EXPECT_TRUE(Page().Browser().isVisible());
    EXPECT_EQ(Program.StoredSettings().BrowserIntegration, 0);
}

TEST_F(Settings, LinkAndUnlinkPhones)
{
    Launch();
    Open();
    // Compares with the current ID at each call, so the same check serves before and after a new
    // code is made.
    const auto isRegistered = [&] {
        return Program.StandIn.Control("phoneapp")["code"] == Parts().Properties().UniqueID;
    };
    const QString first = ScannedCode();
    EXPECT_EQ(first, Parts().Properties().UniqueID);
    ASSERT_TRUE(WaitUntil(isRegistered));

    const auto* devices = FindWidget<QListWidget>(Dialog, "devices");
    // The phone is linked at the server only; the window learns of it when the list is refreshed.
    Program.StandIn.Control("phoneapp", {{"link", "Annas Handy"}});
    ClickButton(Dialog, "Aktualisieren");
    ASSERT_TRUE(WaitUntil([&] { return devices->count() == 1; }));

    ClickButton(Dialog, "Neuer Code");
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(AnswerMessageBox().contains("wurden getrennt"));
    EXPECT_TRUE(WaitUntil([&] { return isRegistered() && devices->count() == 0; }));
    // The picture must be redrawn and the new ID stored at once, since the window has not been
    // saved here.
    EXPECT_TRUE(ScannedCode() != first && ScannedCode() == Program.StoredSettings().UniqueID);

    // The request itself succeeds with status 200, so the program has to look at the result in the
    // answer to notice the refusal.
    Program.StandIn.Answer("/unlink", 200, R"({"result":false,"msg":"no"})");
    ClickButton(Dialog, "Neuer Code");
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(AnswerMessageBox().contains("nicht getrennt"));

    Enter({{"channel", 0}});
    ClickButton(Dialog, "Telefone...");
    WaitForWindow<TVURRemoteDial>()->reject();
}

TEST_F(Settings, EveryPageFitsInBothLanguages)
{
    Launch();
    for (const auto& [language, skin] : {std::pair(0, skSterling), std::pair(1, skDark)}) {
        Change({{"language", language}, {"skin", skin}});
        Open();
        auto* views = FindWidget<QComboBox>(Dialog, "viewtype");
        // Shows that the language has really changed before anything is measured.
        EXPECT_EQ(views->itemText(3), language == 0 ? "Zeige Neuinserate und Preisaktualisierungen"
                                                    : "Show new listings and price updates");
        views->setCurrentIndex(3);
        // Checks the width alone: in a window of 800 with a menu of 200, a page may need at most
        // 600.
        for (const TSettingsPage* page : Dialog->findChildren<TSettingsPage*>())
            EXPECT_LE(page->minimumSizeHint().width(), Dialog->width() - Menu().width());
        for (int page = 0; page < Menu().count(); ++page) {
            Menu().setCurrentRow(page);
            // The page is padded to two digits, as in settings-0-03, so the pictures sort in page
            // order.
            SaveScreenshot(Dialog, QString("settings-%1-%2").arg(language).arg(page, 2, 10, QChar(u'0')));
        }
        Dialog->reject();
    }
}
