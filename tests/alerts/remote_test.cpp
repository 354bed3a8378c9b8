#include "alerts/platform_stats.h"
#include "alerts/remote/growl_dialog.h"
#include "base/json.h"
#include "data_module_fixture.h"
#include "model/offer_json.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// An offer goes out by the way its flags name: the mail test delivers one offer ByApp and expects
// it to be missing from the mail.
constexpr TNewDataEntryFlags ByMail = {.DoEMailNotify = true};
constexpr TNewDataEntryFlags ByApp = {.DoAppNotify = true};
// The setting stores the number of a choice, not a length of time: with 5 a mail is due after 3
// minutes, with 6 after 10 seconds.
constexpr int EveryThreeMinutes = 5;
constexpr int EveryTenSeconds = 6;

// Some values are here to be left out of the text: GolfBlock expects neither the colour
// "beliebig", nor the power "0 (0 PS)", nor the sport package. A test that wants the power shown
// sets a real one, as the Growl test does.
TDataEntry Golf()
{
    return {.ID = 77,
            .IntID = "golf",
            .Date = QDateTime({2026, 3, 10}, {9, 29, 50}),
            .Marketplace = mpMobile,
            .URL = "https://cars.example/1",
            .CarLabel = "VW Golf",
            .Costs = "12500",
            .Postalcode = "50667",
            .City = "Köln",
            .Color = "beliebig",
            .ConstructionYear = "04/2018",
            .Kilometer = "89.000 km",
            .Power = "0 (0 PS)",
            .HasABS = true,
            .HasElectricWindowLift = true,
            .HasSportPackage = true};
}

// The caller passes the whole price part, since only that differs between offers. Without an old
// price it ends in a blank, "12.500 EUR ", and a rating adds a line of its own to it.
QString GolfBlock(const QString& prices)
{
    return "10.03.2026 09:29:50\r\nVW Golf\r\n" + prices +
           "\r\n\r\n04/2018, 89.000 km\r\nEFH, ABS\r\n\r\nStandort:\r\n50667 Köln\r\n\r\n"
           "Gefunden auf Mobile\r\nhttps://cars.example/1\r\n\r\n\r\n\r\n";
}

class Remote : public TDataModuleTest
{
protected:
    Remote()
    {
        Settings.Set(&TProperties::AutoloadPictures, false);
        Settings.Set(&TProperties::MailNotifyReciever, "chef@autohaus.example");
        Settings.Set(&TProperties::MailNotifyInterval, EveryThreeMinutes);
        // The address has to be set before this: without one the mail switch goes back to off and
        // opens a message box.
        DM->Switches.SetMailStatus(true);
        DM->Switches.SetAppNotifyStatus(true);
    }

    /// Lets the time pass after which a send is due, and waits for its end.
    void SendAfter(std::chrono::seconds span, const TBatchSender& sender)
    {
        // Counts from before the clock moves, so that a send which ends during Advance is not
        // missed. With a span of 0s it waits for the end of a send that is already under way.
        const TSignalCount sent(&sender, &TBatchSender::Sent);
        Clock.Advance(span);
        ASSERT_TRUE(sent.Reaches(1));
    }

    QStringList Mails()
    {
        QStringList texts;
        for (const QJsonValue mail : StandIn.Control("mails")["mails"].toArray())
            texts << mail["text"].toString();
        return texts;
    }

    // Waits for at least that many messages but returns all there are, so that one too many makes
    // the caller's comparison fail.
    QStringList GrowlMessages(int count)
    {
        const auto messages = [this] { return JsonTexts(StandIn.Control("growl")["messages"]); };
        EXPECT_TRUE(WaitUntil([&] { return messages().size() >= count; }));
        return messages();
    }
};

} // namespace

TEST(MailBlock, NamesWhatItsCategoryHas)
{
    TDataEntry trailer = Golf();
    trailer.Type = seTumbril;
    trailer.Axes = "2";
    trailer.HasLiftgate = true;
    const QStringList lines = BuildNotifyText(trailer).split("\r\n");
    // Skips the date and the title. The axes stand where a car has its mileage, and the electric
    // windows, although set, are not named for a trailer.
    EXPECT_EQ(lines.mid(2, 4), (QStringList{"12.500 EUR ", "", "04/2018, 2", "ABS, Ladeboardwand"}));

    // This category has no text of its own, which leaves the line with the date.
    trailer.Type = seEasyautosale;
    EXPECT_EQ(BuildNotifyText(trailer), "10.03.2026 09:29:50\r\n");
}

TEST_F(Remote, AMailHoldsTheWantedOffersNewestFirstWithThePricesRatedMeanwhile)
{
    TDataEntry reduced = Golf();
    reduced.ID = 78;
    reduced.IntID = "reduced";
    reduced.OldCosts = "13000";
    Deliver({Golf(), reduced}, ByMail);
    Deliver({SampleOffer()}, ByApp);

    // The key "did" is the offer's ID. At a price of 12500, an average of 14000 makes offer 77 a
    // good one, while 9000 earns offer 78 no remark.
    StandIn.Answer("json.php", 200, R"([{"did":"77","avg_price":"14000"},{"did":"78","avg_price":"9000"}])");
    DM->PriceRanking.Run();
    // Both ratings must be in before the clock moves, or the mail would go out without the remark.
    ASSERT_TRUE(WaitUntil([this] { return Window->RankedList().Count() == 2; }));
    SendAfter(3min, DM->MailNotify);

    // One mail with two blocks: the reduced offer was delivered last and comes first.
    EXPECT_EQ(Mails(), QStringList{GolfBlock("12.500 EUR (Alter Preis: 13.000 EUR)") +
                                   GolfBlock("12.500 EUR \r\nDies ist ein gutes Angebot, der Durschnittspreis "
                                             "beträgt: 14.000 EUR")});
    // The body can be compared as plain JSON although the header names deflate. The mail's text
    // begins with the date, hence "10.03", and the umlaut travels as an escape.
    const TReceivedRequest request = StandIn.Received("/send").at(0);
    EXPECT_EQ(request.Headers["content-encoding"], "deflate");
    EXPECT_EQ(request.Headers["user-agent"], "VUR Rido");
    EXPECT_TRUE(request.Body.contains(R"("reciever":"chef@autohaus.example","mailcontent":"10.03)"));
    EXPECT_TRUE(request.Body.contains(R"(K\u00f6ln)"));
}

TEST_F(Remote, TheTenSecondMailWaitsLongerForTheRating)
{
    Settings.Set(&TProperties::MailNotifyInterval, EveryTenSeconds);
    DM->ReloadProperties();
    // The first offer must still be unsent after the pause, 90 seconds with the rating and 30
    // without. Ten more seconds then bring both offers in a single mail, which is why the last
    // mail has to name the car twice.
    for (const auto& [waitsForRating, pause] : {std::pair(true, 90s), {false, 30s}}) {
        Settings.Set(&TProperties::MailNotificationUseRankedData, waitsForRating);
        Deliver({Golf()}, ByMail);
        Clock.Advance(pause);
        Deliver({Golf()}, ByMail);
        SendAfter(10s, DM->MailNotify);
        EXPECT_EQ(Mails().last().count("VW Golf"), 2);
    }
}

TEST_F(Remote, OffersThatArriveDuringASendGoWithTheNextAndAFailedOneIsNotRepeated)
{
    const TDataEntries offers = SampleOffers(seBike, 4);
    // Builds the expected body byte for byte, with the offers in the order given. Newest first is
    // the order to pass, so offers 1 and 2 are written {2, 1}.
    const auto batch = [&](const QList<int>& numbers) {
        QStringList items;
        for (const int number : numbers)
            items << AsVURNotifyJSON(offers[number]);
        return R"({"userid":"demo","data": [)" + items.join(u',').toLatin1() + "]}";
    };

    StandIn.Stall("/postdata");
    Deliver({offers[0]}, ByApp);
    Clock.Advance(5s);
    ASSERT_TRUE(WaitUntil([this] { return !StandIn.Received("/postdata").empty(); }));
    Deliver({offers[1]}, ByApp);
    Clock.Advance(1min);
    StandIn.Resume();
    SendAfter(0s, DM->AppNotifyClient);

    // Refuses one batch only. Offers 2 and 1 are in it, and neither may turn up in a later one.
    StandIn.Answer("/postdata", 500, {}, 1);
    Deliver({offers[2]}, ByApp);
    SendAfter(5s, DM->AppNotifyClient);

    // What arrives while the switch is off is dropped, not kept for later. Offer 3 is already on
    // its way when the switch goes off again, and that send still runs to its end.
    DM->Switches.SetAppNotifyStatus(false);
    Deliver({offers[0]}, ByApp);
    DM->Switches.SetAppNotifyStatus(true);
    Deliver({offers[3]}, ByApp);
    Clock.Advance(5s);
    DM->Switches.SetAppNotifyStatus(false);
    SendAfter(0s, DM->AppNotifyClient);
    EXPECT_FALSE(DM->Switches.EnableAppNotify());

    QByteArrayList bodies;
    for (const TReceivedRequest& request : StandIn.Received("/postdata"))
        bodies << request.Body;
    EXPECT_EQ(bodies, (QByteArrayList{batch({0}), batch({2, 1}), batch({3})}));
    // Three requests were made, but the refused one never reached the phone app's record.
    EXPECT_EQ(StandIn.Control("phoneapp")["batches"].toArray().size(), 2);
}

TEST_F(Remote, PhonesAreLinkedListedAndShutOut)
{
    // Umlaut, quotes and ampersand are in the name, and a backslash in the code below, because
    // each needs escaping on its way to the server and back.
    const QString user = "Müller \"& Söhne\"";
    StandIn.Control("account", {{"name", user}});
    TVURNotifyServerAPI& api = DM->NotifyServerAPI;
    QStringList told;
    const auto result = [&](bool success, const QString& message) { told << (success ? "+" : "-") + message; };
    // Writes the status as a number, then a "name/id" for each device: "0" alone is a success with
    // an empty list.
    const auto devices = [&](TDevicesStatus status, const QList<TVURNotifyDevice>& listed) {
        told << QString::number(static_cast<int>(status));
        for (const TVURNotifyDevice& device : listed)
            told.last() += u' ' + device.DeviceName + u'/' + device.DeviceID;
    };
    // Empties the list after comparing, so a report that comes late or twice spoils the next
    // comparison.
    const auto expectTold = [&](const QStringList& expected) {
        EXPECT_TRUE(WaitUntil([&] { return told.size() >= expected.size(); }));
        EXPECT_EQ(std::exchange(told, {}), expected);
    };

    // The first three calls lack the user, the new code and the old code in turn, and are told so.
    // The fourth is complete.
    api.GetDevices("", DM.get(), devices);
    api.SetUniqueCode(user, "", DM.get(), result);
    api.Unlink(user, "", "", DM.get(), result);
    api.SetUniqueCode(user, "old\\", DM.get(), result);
    expectTold({"2", "-No UniqueCode", "-No Old Code", "+Code registered"});

    StandIn.Control("phoneapp", {{"link", "Jörgs Telefon"}});
    StandIn.Answer("/getdevices", 200, "{}", 1);
    StandIn.Answer("/getdevices", 200, "{\"devices\":[{\"devicename\":\"J\xF6rg\"}]}", 1);
    for (int call = 0; call < 3; ++call)
        api.GetDevices(user, DM.get(), devices);
    api.Unlink(user, "other", "new", DM.get(), result);
    api.Unlink(user, "old\\", "new", DM.get(), result);
    api.GetDevices(user, DM.get(), devices);
    expectTold({"0 Jörg/", "0 Jörgs Telefon/token-1", "-Unknown code", "+Phones unlinked", "0"});

    // With no server, a list request reports status 1, and a code request reports the failure as
    // text.
    StandIn.Stop();
    api.GetDevices(user, DM.get(), devices);
    api.SetUniqueCode(user, "new", DM.get(), result);
    expectTold({"1", "-HTTP Error: unreachable"});
}

TEST_F(Remote, GrowlIsRegisteredAtEveryReloadAndNoOfferCanForgeAHeader)
{
    const QString registration =
        "GNTP/1.0 REGISTER NONE\r\nApplication-Name: VUR Rido\r\nNotifications-Count: 1\r\n\r\n"
        "Notification-Name: Information\r\nNotification-Display-Name: VUR Rido\r\n"
        "Notification-Enabled: YES\r\n\r\n";
    // Growl is not chosen yet, so this reload must send nothing. The comparison with exactly one
    // registration further down would show it.
    DM->ReloadProperties();
    EXPECT_TRUE(Settings.SetProperties([this](TProperties& settings) {
        settings.NotificationType = ntGrowl;
        settings.IsNetworkNotification = true;
        settings.GrowlHost = "127.0.0.1";
        settings.GrowlPort = StandIn.Control("growl")["port"].toInt();
    }));
    // The program's own notes in the settings are no reason to register.
    Settings.Set(&TProperties::LastBackup, qint64{1'700'000'000});
    Settings.Set(&TProperties::LastShutdown, qint64{1'700'000'000});
    Settings.Set(&TProperties::LastUpdateCheck, qint64{1'700'000'000});
    DM->ReloadProperties();
    EXPECT_EQ(GrowlMessages(1), QStringList{registration});
    // Also when nothing changed, for a listener that started since.
    DM->ReloadProperties();
    TDataEntry offer = Golf();
    // The line break in the label would start a header of its own. The title must hold it as a
    // blank, so that the rest stays part of the title.
    offer.CarLabel = "Käfer\r\nNotification-Sticky: True";
    offer.Power = "25 (34 PS)";
    DeliverAndAnnounce({offer});
    Clock.Advance(10s);

    EXPECT_EQ(GrowlMessages(3),
              (QStringList{registration, registration,
                           "GNTP/1.0 NOTIFY NONE\r\nApplication-Name: VUR Rido\r\nNotification-Name: Information\r\n"
                           "Notification-Title: Käfer Notification-Sticky: True\r\n"
                           "Notification-Text: EZ: 04/2018, 89.000 km, 25 (34 PS)\n\rPreis: 12.500 EUR\r\n\r\n"}));
    Restart();
    EXPECT_EQ(GrowlMessages(4).last(), registration);
}

TEST_F(Remote, StatisticsStartAnewAfterEveryReportAndAreSentAtTheExit)
{
    const auto reported = [this] { return StandIn.Control("account")["platformstats"].toString(); };
    // The first report is refused, yet its count is not carried over: the last report has 1:0 for
    // the marketplace counted here.
    StandIn.Answer("SETUSERPLATFORMSCOUNT", 500, {}, 1);
    DM->PlatformStatCounter.UpdateStats(mpMobile, 1);
    Clock.Advance(15min);
    ASSERT_TRUE(WaitUntil([this] { return !StandIn.Received("SETUSERPLATFORMSCOUNT").empty(); }));

    // The exit sends what came since: two for 2 and one for 16. The last marketplace has no
    // counter and leaves no trace.
    for (const TMarketplace marketplace : {mpAutoScout24, mpWillhaben, mpAutoScout24, mpEasyAutosale})
        DM->PlatformStatCounter.UpdateStats(marketplace, 1);
    Shutdown(TListSaving::None);
    EXPECT_EQ(reported(), "1:0,2:2,3:0,4:0,10:0,5:0,6:0,11:0,12:0,13:0,14:0,15:0,16:1,17:0");
}

TEST(PlatformStatistics, CountOnlyTheMarketplacesOfTheListInItsOrder)
{
    TPlatformStatHandling stats;
    stats.UpdateStats(mpKleinanzeigen, 3);
    stats.UpdateStats(mpEasyAutosale, 1);
    // A number without a counter is ignored, and asking for such a marketplace gives -1, as
    // opposed to 0 for one that is merely uncounted.
    stats.UpdateStats(static_cast<TMarketplace>(7), 1);
    EXPECT_EQ(stats.GetStats(mpKleinanzeigen), 3);
    EXPECT_EQ(stats.GetStats(mpEasyAutosale), -1);
    EXPECT_EQ(stats.GetStats(mpVehicleManagement), 0);

    EXPECT_EQ(stats.GetItems(4)->Marketplace, mpVehicleManagement);
    EXPECT_EQ(stats.GetItems(8)->Count, 3);
    // Positions run from 0 to 13, and outside them there is a null pointer. SetItems below ignores
    // position 14 likewise.
    EXPECT_FALSE(stats.GetItems(-1) || stats.GetItems(14));

    // A replaced counter counts from then on, and the first of two for one marketplace takes the news.
    stats.SetItems(0, {mpKleinanzeigen, 5});
    stats.SetItems(14, {mpMobile, 9});
    stats.UpdateStats(mpKleinanzeigen, 1);
    // Positions 0 and 8 now both count for marketplace 12. The news went to the first, 5 + 1 = 6,
    // and the other keeps its 3.
    EXPECT_EQ(stats.AsString(), "12:6,2:0,3:0,4:0,10:0,5:0,6:0,11:0,12:3,13:0,14:0,15:0,16:0,17:0");
    EXPECT_EQ(stats.GetStats(mpMobile), -1);

    // Resets the first match only, so position 8 still holds 3 until Reset clears every counter.
    stats.ResetMarketplace(mpKleinanzeigen);
    stats.ResetMarketplace(mpEasyAutosale);
    EXPECT_EQ(stats.GetStats(mpKleinanzeigen), 0);
    EXPECT_EQ(stats.GetItems(8)->Count, 3);
    stats.Reset();
    EXPECT_EQ(stats.GetItems(8)->Count, 0);
}

TEST(GrowlDialog, HandsItsValuesOverOnlyOnOk)
{
    const TTestTranslation translation;
    std::optional<TGrowlExtData> chosen;
    // Cancelling has to come first: the chosen value outlives the loop and would otherwise still
    // be there from the accepted pass.
    for (const bool accepts : {false, true}) {
        TGrowlExt* dialog = TGrowlExt::Show(translation, {false, "laptop", 9000}, nullptr,
                                            [&](const TGrowlExtData& data) { chosen = data; });
        auto* port = FindWidget<QLineEdit>(dialog, "port");
        EXPECT_FALSE(port->isEnabled());
        FindWidget<QCheckBox>(dialog)->click();
        EXPECT_TRUE(port->isEnabled());
        SaveScreenshot(dialog, "growl");
        // The port starts at 9000 and is emptied, and the typed letters are not accepted. OK then
        // hands over 23053, Growl's usual port, in place of an empty field.
        port->clear();
        QTest::keyClicks(port, "x-");
        QTest::keyClick(port, accepts ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_EQ(chosen, accepts ? std::optional(TGrowlExtData{true, "laptop", 23053}) : std::nullopt);
    }
}
