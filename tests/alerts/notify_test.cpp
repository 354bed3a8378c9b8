/*
 * Drives the desktop alerts, system notifications and alert sounds of the data module through a
 * simulated clock and checks what appears, what plays and where a click leads. A test delivers
 * offers, moves the clock past the announcer's delay and then looks at the open alert windows or
 * at what the fake platform has recorded. Clicks come back as signals, which the fixture turns
 * into lines of text. As time passes only through the clock, the order of delivering, advancing
 * and checking decides what a test sees.
 */
#include "base/files.h"
#include "data_module_fixture.h"
#include "ui/skins.h"

#include <QScreen>
#include <QTcpServer>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace {

// Listens to the three signals by which a clicked notification asks for a car, a parked car or a
// page. The handlers capture this and write to Led, so a test compares one list of strings and
// sees order, repeats and missing reactions at once.
class Alerts : public TDataModuleTest
{
protected:
    Alerts()
    {
        Settings.Set(&TProperties::AutoloadPictures, false);
        DM->Switches.Restore();
        // Builds a handler that notes place, category number and offer. A click on the camper
        // gives "cars 6 golf", and "cars 6 gone" if the row handle no longer points to a row, so
        // the handle is tested before it is read.
        const auto leadTo = [this](const QString& place) {
            return [this, place](TSearchEntryType type, const TRowHandle& row) {
                Led << QString("%1 %2 %3").arg(place).arg(type).arg(row ? row->CarsData.IntID : "gone");
            };
        };
        QObject::connect(&DM->Notifications, &TNotifications::ShowCarRequested, leadTo("cars"));
        QObject::connect(&DM->Notifications, &TNotifications::ShowParkingRequested, leadTo("parking"));
        // This signal carries a copy of the offer instead of a row, so there is no category and no
        // "gone" in its line.
        QObject::connect(&DM->Notifications, &TNotifications::ShowCarDetailsRequested,
                         [this](const TDataEntry& offer) { Led << "page " + offer.IntID; });
    }

    // Costs and OldCosts are bare digits, so that the tests see the formatting at work: "12500"
    // must come out as "12.500 EUR". The tags in the label must show as typed and not turn into
    // bold text.
    static TDataEntry Golf(TSearchEntryType type = sePKW)
    {
        return {.Type = type,
                .IntID = "golf",
                .CarLabel = "VW Golf <b>GTI</b>",
                .Costs = "12500",
                .OldCosts = "13900",
                .ConstructionYear = "04/2018",
                .Kilometer = "89.000 km",
                .Power = "110 (150 PS)"};
    }

    // Gives the visible alerts after letting pending events run. Ten turns are made because
    // handling one event can post another. The widgets come in no promised order, so callers must
    // not rely on their positions.
    static QList<QWidget*> OnScreen()
    {
        for (int turn = 0; turn < 10; ++turn)
            DeliverPendingEvents();
        QList<QWidget*> alerts = QApplication::topLevelWidgets();
        alerts.removeIf([](QWidget* window) { return !qobject_cast<TDesktopAlert*>(window) || !window->isVisible(); });
        return alerts;
    }

    /// The alert of the Golf, once it shows what it says in every language.
    static TDesktopAlert* GolfAlert()
    {
        auto* alert = WaitForWindow<TDesktopAlert>();
        EXPECT_TRUE(VisibleTexts(alert).contains(
            "VW Golf <b>GTI</b>\nEZ: 04/2018 · 89.000 km · 110 (150 PS)\nPreis: 12.500 EUR"))
            << VisibleTexts(alert);
        return alert;
    }

    static void ClickAlert() { QTest::mouseClick(WaitForWindow<TDesktopAlert>(), Qt::LeftButton); }

    QStringList& Played() { return Platform.Sounds().Played; }

    // What the clicks have led to, oldest first.
    QStringList Led;
};

TEST_F(Alerts, FollowTheRowsAndGoByThemselves)
{
    // Delivering alone announces nothing. The alert and its single sound come once the announcer's
    // delay has passed on the clock.
    Deliver({Golf()});
    EXPECT_TRUE(OnScreen().isEmpty() && Played().isEmpty());
    Clock.Advance(TAnnouncer::Delay);
    EXPECT_EQ(Played().size(), 1);
    auto* alert = GolfAlert();
    EXPECT_EQ(FindWidget<QToolButton>(alert)->toolTip(), "Meldung schließen");
    SaveScreenshot(alert, "alert");

    // The alert must still stand after 5.5 seconds and be gone after 6.5, so its lifetime is fixed
    // to within a second and not to an exact value.
    Clock.Advance(5500ms);
    EXPECT_EQ(OnScreen().size(), 1);
    Clock.Advance(1s);
    EXPECT_TRUE(OnScreen().isEmpty());
}

TEST_F(Alerts, SpeakGermanInEveryLanguage)
{
    // The language changes the tooltip of the close button but not the text of the alert, which
    // GolfAlert checks in German here too.
    ASSERT_TRUE(Translation.SetLanguage("English"));
    DeliverAndAnnounce({Golf()});
    auto* alert = GolfAlert();
    EXPECT_EQ(FindWidget<QToolButton>(alert)->toolTip(), "Close the alert");
    SaveScreenshot(alert, "alert_english");

    DM->Notifications.ShowAlertParking(Golf(), TParkingAlert::PriceChanged);
    DM->Notifications.ShowAlertParking(Golf(), TParkingAlert::Deleted);
    // The texts of all alerts are joined before searching, since the order of the windows is not
    // fixed.
    QStringList texts;
    for (QWidget* shown : OnScreen())
        texts << VisibleTexts(shown);
    EXPECT_TRUE(texts.join(u'\n').contains("Aktualisiert - VW Golf")) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts.join(u'\n').contains("Neuer Preis: 12.500 EUR\nAlter Preis: 13.900 EUR"));
    EXPECT_TRUE(texts.join(u'\n').contains("Gelöscht - VW Golf"));

    Settings.Set(&TProperties::NotificationType, ntSystem);
    // Six offers are one more than are notified singly, so a single summary is expected, in German
    // as well.
    DeliverAndAnnounce(SampleOffers(sePKW, 6));
    Clock.Advance(10s);
    const auto& shown = Platform.Notifier().Shown;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Title, "Neue Fahrzeuge gefunden!");
    EXPECT_EQ(shown[0].Body, "Es wurden 6 neue Fahrzeuge gefunden.");
}

TEST_F(Alerts, OfABurstPileUpWithoutFloodingTheScreen)
{
    DeliverAndAnnounce(SampleOffers(sePKW, 3));
    // Called for the events it delivers, so that the first three alerts are up before the burst
    // comes. Its result is not needed.
    OnScreen();
    DeliverAndAnnounce(SampleOffers(seBike, 200));
    // Three alerts and then 200 more offers leave five windows in all, not five for each delivery.
    ASSERT_EQ(OnScreen().size(), 5);
    // Collects the area covered so far. Each alert must lie inside the free area of its own screen
    // and touch none of the area taken before it, which finds any overlapping pair whatever the
    // order.
    QRegion taken;
    for (const QWidget* alert : OnScreen()) {
        EXPECT_TRUE(alert->screen()->availableGeometry().contains(alert->geometry()));
        EXPECT_FALSE(taken.intersects(alert->geometry()));
        taken += alert->geometry();
    }
    // Shutdown takes down the open alerts, and an alert asked for afterwards must not appear.
    DM->Shutdown(TListSaving::None);
    DM->Notifications.ShowAlert(Golf());
    EXPECT_TRUE(OnScreen().isEmpty());
}

TEST_F(Alerts, StayAwayWhenUnwantedOrWhileTheWindowIsSeen)
{
    // The minute lets the alert of the round before run out, so the number returned counts the new
    // offer alone.
    const auto alertsOfOneOffer = [this] {
        Clock.Advance(1min);
        DeliverAndAnnounce({Golf()});
        return OnScreen().size();
    };
    Window->show();
    EXPECT_EQ(alertsOfOneOffer(), 0);
    Settings.Set(&TProperties::DontShowDuringVisible, false);
    EXPECT_EQ(alertsOfOneOffer(), 1);
    // With the setting back on, a minimized window does not count as seen, so the alert comes.
    // Without this case, a check for a merely open window would pass too.
    Settings.Set(&TProperties::DontShowDuringVisible, true);
    Window->showMinimized();
    EXPECT_EQ(alertsOfOneOffer(), 1);
    Settings.Set(&TProperties::ShowNotifications, false);
    EXPECT_EQ(alertsOfOneOffer(), 0);
}

TEST_F(Alerts, LeadToTheRowOrThePageWhileTheOfferIsListed)
{
    for (const bool opensPage : {false, true}) {
        Settings.Set(&TProperties::ShowDetailPageOnNotifyClick, opensPage);
        // Four rounds leave three lines. With the row there, the click leads to the row or to the
        // page; with the row gone, the first setting still reports "cars 6 gone", while the page
        // setting reports nothing.
        for (const bool isGone : {false, true}) {
            DeliverAndAnnounce({Golf(seCamper)});
            if (isGone)
                Cars(seCamper).Clear();
            ClickAlert();
        }
    }
    EXPECT_EQ(Led, QStringList({"cars 6 golf", "cars 6 gone", "page golf"}));
}

TEST_F(Alerts, OfParkedOffersAreAlwaysOurOwnAndLeadToTheirWatchList)
{
    ApplySkin(skDark);
    // System notifications are chosen, yet the alerts of parked offers are expected as the
    // program's own windows.
    Settings.Set(&TProperties::NotificationType, ntSystem);
    TDataEntry offer = Golf(seBike);
    offer.ID = 4;
    // The row goes straight into the watch list without being stored, as the click needs no more
    // than a row to lead to.
    Window->ParkingList(seBike).AddDataEntry(offer);
    DM->Notifications.ShowAlertParking(offer, TParkingAlert::PriceChanged);
    const QString texts = VisibleTexts(WaitForWindow<TDesktopAlert>());
    SaveScreenshot(WaitForWindow<TDesktopAlert>(), "alert_parking_dark");
    EXPECT_TRUE(texts.contains("Aktualisiert - VW Golf"));
    EXPECT_TRUE(texts.contains("Neuer Preis: 12.500 EUR\nAlter Preis: 13.900 EUR"));
    ClickAlert();
    EXPECT_EQ(Led, QStringList{"parking 7 golf"});

    DM->Notifications.ShowAlertParking(offer, TParkingAlert::Deleted);
    EXPECT_TRUE(VisibleTexts(WaitForWindow<TDesktopAlert>()).contains("Gelöscht - VW Golf"));

    // A line cut short shows itself whole.
    offer.CarLabel = "Mercedes-Benz E 220 d " + QString("<i>Sonderausstattung</i> ").repeated(6);
    DM->Notifications.ShowAlertParking(offer, TParkingAlert::Deleted);
    QStringList tips;
    for (const QWidget* alert : OnScreen()) {
        // The tooltip is rich text, so it is turned back into plain text before comparing. The
        // tags of the label survive this only if they were escaped when the tooltip was made.
        for (const auto* label : alert->findChildren<QLabel*>()) {
            if (!label->toolTip().isEmpty())
                tips << QTextDocumentFragment::fromHtml(label->toolTip()).toPlainText();
        }
    }
    // Exactly one label has a tooltip, that of the overlong title. The repeated text ends in a
    // space, which simplified() removes from the expected value.
    EXPECT_EQ(tips, QStringList("Gelöscht - " + offer.CarLabel.simplified()));
}

TEST_F(Alerts, SystemNotificationsComeSinglyUpToFiveAndElseAsOne)
{
    Settings.Set(&TProperties::NotificationType, ntSystem);
    // A reference to the platform's own list, so it follows what is shown later without being
    // fetched again.
    const auto& shown = Platform.Notifier().Shown;
    // One Golf and four samples make five, which still come one by one; the bike delivery below
    // makes six and adds a single entry, from five to six.
    DeliverAndAnnounce(TDataEntries{Golf()} + SampleOffers(sePKW, 4));
    EXPECT_TRUE(shown.isEmpty() && OnScreen().isEmpty());
    // The system notifications are not out yet when the offers have been announced. They come as
    // the clock moves on.
    Clock.Advance(10s);
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[0].Body, "EZ: 04/2018, 89.000 km, 110 (150 PS)\nPreis: 12.500 EUR");

    DeliverAndAnnounce(TDataEntries{Golf(seBike)} + SampleOffers(seBike, 5));
    Clock.Advance(20s);
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown[5].Body, "Es wurden 6 neue Fahrzeuge gefunden.");

    // The name of the summary leads to the first offer of its burst, the Golf listed as a bike.
    // The other four names must be ignored quietly, so Led holds one line after five clicks.
    for (const QString& name : QStringList{shown[5].Name, "VURNotify_1_0", "VURNotify_9_1", "VURNotify_x_1", ""})
        emit Platform.Notifier().Clicked(name);
    EXPECT_EQ(Led, QStringList{"cars 7 golf"});
    DM->Shutdown(TListSaving::None);
    EXPECT_TRUE(shown.isEmpty());
}

// While another connection holds the database, new rows are listed with ID 0 and get their real ID
// later. A notification shown in between must still find its row afterwards, whether or not the
// duplicate filter is on.
TEST_F(Alerts, SystemNotificationsOfOffersListedUnderALockLeadToTheirCarsOnceItIsOver)
{
    Settings.Set(&TProperties::NotificationType, ntSystem);
    const auto& shown = Platform.Notifier().Shown;
    QStringList expected;
    for (const bool dropsRepeats : {false, true}) {
        SCOPED_TRACE(dropsRepeats);
        Settings.Set(&TProperties::EnableDuplicateFilter, dropsRepeats);
        // The second round starts at number 10, so its offers (10 to 15) differ from those of the
        // first (0 to 5) and count as new.
        const int first = dropsRepeats ? 10 : 0;
        const TDataEntries single = {SampleOffer(seTruckSmall, first)};
        TDataEntries burst;
        for (int number = first; number < first + 6; ++number)
            burst << SampleOffer(seBike, number);

        // A second connection to the same file stands for another process. Its exclusive
        // transaction keeps the program from writing until the COMMIT below.
        TDBHandling otherProcess(DB.DBPath, Clock);
        ASSERT_EQ(otherProcess.DB.Exec("BEGIN EXCLUSIVE"), 0);
        DeliverAndAnnounce(single);
        Clock.Advance(10s);
        DeliverAndAnnounce(burst);
        Clock.Advance(10s);
        ASSERT_GE(shown.size(), 2);
        // Names are taken while the lock still holds, which means before the rows have their IDs.
        // The list keeps the entries of the first round, so the last two are used.
        const QStringList names = {shown[shown.size() - 2].Name, shown.back().Name};
        EXPECT_EQ(shown.back().Body, "Es wurden 6 neue Fahrzeuge gefunden.");
        ASSERT_EQ(otherProcess.DB.Exec("COMMIT"), 0);
        // Moves the clock by a second at each poll, as retries that wait on the simulated clock
        // would not come otherwise. It is done when no row of any category has ID 0.
        const auto allRecorded = [this] {
            Clock.Advance(1s);
            return std::ranges::none_of(VehicleCategories, [this](TSearchEntryType type) {
                return std::ranges::any_of(Cars(type).Rows(), [](const TRowHandle& row) { return row->ID() == 0; });
            });
        };
        ASSERT_TRUE(WaitUntil(allRecorded));
        // The lock may or may not have brought up a message, so it is answered only if it is
        // there.
        if (VisibleWindow<QMessageBox>())
            AnswerMessageBox();

        for (const QString& name : names)
            emit Platform.Notifier().Clicked(name);
        // The summary leads to the first offer of the burst, the other notification to its single
        // offer.
        expected << "cars 2 " + single[0].IntID << "cars 7 " + burst[0].IntID;
    }
    EXPECT_EQ(Led, expected);
}

TEST_F(Alerts, GoToGrowlWhenThatIsChosenAtTheirTurn)
{
    // Not the machine's own Growl listener, which someone may be watching.
    QTcpServer listener;
    // Listening without a port number lets the system pick a free one, so the port can be read for
    // the settings only after this call.
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    Settings.Set(&TProperties::IsNetworkNotification, true);
    Settings.Set(&TProperties::GrowlHost, "127.0.0.1");
    Settings.Set(&TProperties::GrowlPort, int{listener.serverPort()});
    const TSignalCount messages(&DM->Notifications, &TNotifications::GrowlMessage);
    Settings.Set(&TProperties::NotificationType, ntSystem);
    DeliverAndAnnounce({Golf()});
    // The type is changed after the offer was announced and before its turn comes. The later
    // choice must win, so one message goes out and the system shows nothing.
    Settings.Set(&TProperties::NotificationType, ntGrowl);
    Clock.Advance(10s);
    EXPECT_EQ(messages.Count, 1);
    EXPECT_TRUE(Platform.Notifier().Shown.isEmpty());
}

TEST_F(Alerts, SoundByModeAndSwitch)
{
    // Plays the three kinds of sound and returns their short names. The two seconds between them
    // keep one sound from holding back the next, and the exchange empties the record for the next
    // call.
    const auto playAll = [this] {
        for (const TAlertSound sound : {TAlertSound::NewOffer, TAlertSound::RatedOffer, TAlertSound::ParkedOffer}) {
            DM->Sounds.Play(sound);
            Clock.Advance(2s);
        }
        return std::exchange(Played(), {}).join(u' ').remove(":/sounds/").remove(".wav");
    };
    // The position in the list is the value of the mode. Mode 1, for example, lets just the new
    // offer sound, giving "Alert".
    const QStringList byMode = {"Alert AlertRated Info", "Alert",          "Info", "AlertRated", "Alert Info",
                                "Alert AlertRated",      "AlertRated Info"};
    for (int mode = 0; mode < byMode.size(); ++mode) {
        Settings.Set(&TProperties::SoundMode, static_cast<TSoundMode>(mode));
        EXPECT_EQ(playAll(), byMode[mode]);
    }
    // The last mode would still play two sounds, so the silence comes from the switch.
    DM->Switches.SetSoundsStatus(false);
    EXPECT_EQ(playAll(), "");
}

TEST_F(Alerts, OnlyTheDealersOwnSoundInterruptsAndABadOneFallsBack)
{
    const QByteArray wave = *ReadFile(":/sounds/Info.wav");
    const QString own = Folder.Write("own.wav", wave);
    Settings.Set(&TProperties::UseDefaultSound, false);
    Settings.Set(&TProperties::UserSoundFile, own);
    // No time passes between the three calls. The sound for the parked offer is dropped while the
    // rated one plays, but the dealer's own file for a new offer breaks in.
    DM->Sounds.Play(TAlertSound::RatedOffer);
    DM->Sounds.Play(TAlertSound::ParkedOffer);
    DM->Sounds.Play(TAlertSound::NewOffer);
    EXPECT_EQ(Played(), QStringList({":/sounds/AlertRated.wav", own}));

    // Among the bad files are one that does not exist, one that is no wave file and one cut to 30
    // bytes, less than the 44 of a plain wave header.
    for (const QString& bad : {Folder.Path("missing.wav"), Folder.Write("song.wav", "ID3 and so on"),
                               Folder.Write("cut.wav", wave.left(30)), QString()}) {
        // Time passes so that the sound of the round before does not hold this one back.
        Clock.Advance(2s);
        Played().clear();
        Settings.Set(&TProperties::UserSoundFile, bad);
        DM->Sounds.Play(TAlertSound::NewOffer);
        EXPECT_EQ(Played(), QStringList{":/sounds/Alert.wav"}) << bad;
    }
}

} // namespace
