#include "support/samples/samples.h"
#include "telephony/telecom_handling.h"
#include "telephony_fixture.h"

#include <QMenu>

namespace {

const QString Number = "49(0)3023125001";
/// On the loopback interface, where nothing listens.
const QString OldHost = "127.0.0.2";

class Dialling : public TTelephonyTest
{
protected:
    void Call(const QString& number = Number)
    {
        Telecom.MakeCall(number, SampleOffer(), {[this] { ++HandedOver; }, [this] { ++Started; }});
    }

    // Replaces the whole stored list, so a host that an earlier call in the same test has
    // remembered is gone again.
    void UseDialApp(const QList<TVURRemoteDialProfile>& profiles)
    {
        Settings.Set(&TProperties::UseVURRemoteDial, true);
        Settings.Set(&TProperties::VURRemoteDialProfiles, {profiles});
    }

    // This overload hides the fixture's Phone() without parameters, hence the qualified call here
    // and the using declaration below it.
    TVURRemoteDialProfile Phone(const QString& host, TDialMode mode)
    {
        TVURRemoteDialProfile profile = TTelephonyTest::Phone();
        profile.Host = host;
        profile.DialMode = mode;
        return profile;
    }
    using TTelephonyTest::Phone;

    /// Calls, and answers the request that the phone got.
    QJsonObject Delivered()
    {
        // A test may call several times, so the wait is for a rise above the count from before.
        // The last request at the phone is then the one from this call.
        const int before = HandedOver;
        Call();
        EXPECT_TRUE(WaitUntil([&] { return HandedOver > before; }));
        return PhoneCalls().last().toObject();
    }

    QJsonArray PhoneCalls() { return StandIn.Control("phone").value("calls").toArray(); }

    TFakeDesktop& Desktop = Platform.Desktop();
    TTelecomHandling Telecom{Parts, [] { return nullptr; }};
    // Rises when a call has reached its program or phone, and stays as it is when a warning is
    // shown instead.
    int HandedOver = 0;
    // Rises for failed attempts too, but with the profile menu open only once a profile is
    // settled.
    int Started = 0;
};

TEST_F(Dialling, TakesTheFirstChannelThatIsOnAndLetsNoNumberAddToIt)
{
    const std::array channels = {&TProperties::UsePhoner, &TProperties::UseSkype, &TProperties::UseDefaultCallApp,
                                 &TProperties::UseCallTo, &TProperties::XLite};
    // All channels are on at first. Each round below calls once and then switches off the channel
    // that should have taken the call, so the next in the array gets its turn.
    for (const auto channel : channels)
        Settings.Set(channel, true);
    Settings.Set(&TProperties::IndividualCallAppPath, "/opt/dial");
    Settings.Set(&TProperties::UseDUN, true);
    Settings.Set(&TProperties::DUN, "9");
    Platform.Processes().Running = {{1, "skype.EXE"}, {2, "Phoner.exe"}};

    for (const auto channel : channels) {
        Call("4930123 &x");
        Settings.Set(channel, false);
    }
    // With the five channels off, the call falls to the program at IndividualCallAppPath. The text
    // stays one argument and gets "00" in front, so it cannot be read as an option.
    Call("--exec $(x)");
    EXPECT_EQ(Desktop.Links,
              QStringList({"phoner:004930123%20%26x", "skype:+4930123%20%26x?call", "callto:030123%20%26x"}));
    // The "9" from DUN goes in front of the number for this channel alone; the links and program
    // arguments are expected without it.
    EXPECT_EQ(Desktop.Calls, QStringList{"9+49 (0)30123 &x"});
    EXPECT_EQ(Desktop.Programs,
              QList<QStringList>({{"x-lite", "-action=call?to=004930123%20%26x"}, {"/opt/dial", "00--exec $(x)"}}));
    // Five channels and the dealer's own program make six calls.
    EXPECT_EQ(HandedOver, 6);
}

TEST_F(Dialling, WarnsAndReportsNothingWhenTheDiallerIsMissing)
{
    QObject::connect(&Telecom, &TTelecomHandling::ComCallback, [] { ADD_FAILURE() << "Reported as connected"; });
    Desktop.Works = false;
    const std::pair<bool TProperties::*, const char*> cases[] = {
        {&TProperties::UseDefaultCallApp, "Kein Telefonprogramm"},
        {&TProperties::UsePhoner, "Phoner wird nicht"},
        {&TProperties::UseSkype, "Skype wird nicht"},
        {&TProperties::UseCallTo, "Kein Telefonprogramm"},
        {&TProperties::XLite, "X-Lite konnte nicht"},
        {&TProperties::UseIndividual, "Kein Telefonprogramm"},
    };
    for (const auto& [channel, warning] : cases) {
        Settings.Set(channel, true);
        Call();
        EXPECT_TRUE(AnswerMessageBox().startsWith(warning)) << warning;
        // Without this the channel would also take the calls of the following rounds.
        Settings.Set(channel, false);
    }
    EXPECT_EQ(HandedOver, 0);
    // Each of the six attempts counts as started, though none was handed over.
    EXPECT_EQ(Started, 6);

    // The dealer's own program is named, with why it did not start.
    Settings.Set(&TProperties::UseIndividual, true);
    Settings.Set(&TProperties::IndividualCallAppPath, "/opt/dial");
    Call();
    EXPECT_EQ(AnswerMessageBox(), "Das Telefonprogramm /opt/dial lässt sich nicht starten:\nPermission denied\n\n"
                                  "Bitte prüfen Sie die Einstellungen zur Telefonie.");
}

TEST_F(Dialling, OnlyTheTelephoneLineAndCallToTellTheStatusAndNoCallIsEnded)
{
    QStringList statuses;
    QObject::connect(&Telecom, &TTelecomHandling::ComCallback, [&](const QString& status) { statuses << status; });
    Platform.Processes().Running = {{1, "skype"}, {2, "phoner"}};
    Settings.Set(&TProperties::IndividualCallAppPath, "/opt/dial");
    const std::pair<bool TProperties::*, const char*> cases[] = {
        {&TProperties::UseDefaultCallApp, "connected."},
        {&TProperties::UseCallTo, "connected"},
        {&TProperties::UsePhoner, nullptr},
        {&TProperties::UseSkype, nullptr},
        {&TProperties::XLite, nullptr},
        {&TProperties::UseIndividual, nullptr},
    };
    for (const auto& [channel, status] : cases) {
        Settings.Set(channel, true);
        statuses.clear();
        Call();
        // Hanging up must leave no trace: the sum below stays at six, one entry for each call, so
        // no further link, call or program comes from it.
        Telecom.DisconnectCall();
        EXPECT_EQ(statuses, status ? QStringList{status} : QStringList()) << status;
        Settings.Set(channel, false);
    }
    EXPECT_EQ(Desktop.Links.size() + Desktop.Calls.size() + Desktop.Programs.size(), 6);
    EXPECT_TRUE(Telecom.IsPhonerRunning() && Telecom.IsSkypeRunning());
    // The name has to match as a whole, apart from case and an ending ".exe": "skype.EXE" and
    // "skype" count as running, "skype.exe.old" does not.
    Platform.Processes().Running = {{1, "skype.exe.old"}};
    EXPECT_FALSE(Telecom.IsPhonerRunning() || Telecom.IsSkypeRunning());
    EXPECT_EQ(HandedOver, 6);
}

TEST_F(Dialling, ThePhoneGetsTheOfferAndOnlyAUsableNumber)
{
    // Three calls that must not reach the phone: one without any profile, one with too short a
    // number and one with text before the number. They still count as started, which makes four
    // with the delivered one, while the phone lists a single request.
    UseDialApp({});
    Call();
    UseDialApp({Phone()});
    Call("1234");
    Call("Tel.:0171123");
    const QJsonObject request = Delivered();
    EXPECT_EQ(request["phone"].toString(), "493023125001");
    EXPECT_EQ(request["carlabel"].toString(), SampleOffer().CarLabel);
    EXPECT_EQ(request["road"].toString(), "direct");
    EXPECT_EQ(PhoneCalls().size(), 1);
    EXPECT_EQ(Started, 4);
}

TEST_F(Dialling, SilenceCountsAsDeliveredAndAWrongCodeDoesNot)
{
    TVURRemoteDialProfile wrong = Phone();
    wrong.PairingCode = "9999";
    UseDialApp({wrong});
    Call();
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::InvalidPairingCode));

    StandIn.Control("phone", {{"manner", "silent"}});
    UseDialApp({Phone()});
    Call();
    // The request has to be at the phone before the fake clock jumps, so that the time that runs
    // out is the one for its answer.
    ASSERT_TRUE(WaitUntil([&] { return !PhoneCalls().isEmpty(); }));
    EXPECT_EQ(HandedOver, 0);
    Clock.Advance(TVURRemoteDialHandling::AnswerTimeout);
    // Once AnswerTimeout is over, silence counts as handed over. The relay is not asked as well,
    // since the phone may already have the call.
    EXPECT_EQ(HandedOver, 1);
    EXPECT_TRUE(StandIn.Received("dialrelay").empty());
}

TEST_F(Dialling, APhoneThatMovedIsFoundByAnyAnswerThatNamesItAndRemembered)
{
    const std::pair<int, QByteArray> answers[] = {{200, "127.0.0.1"}, {500, "localhost"}, {200, " 127.0.0.1\r\n"}};
    for (const auto& [status, body] : answers) {
        // Puts the old host back, because the round before has stored the new one.
        UseDialApp({Phone(OldHost, dmDirectOnly)});
        StandIn.Answer("/getip/DEMO2345", status, body, 1);
        EXPECT_EQ(Delivered().value("road").toString(), "direct") << body.toStdString();
        // The address is stored without the blanks and line end around it, and also when it came
        // with status 500.
        EXPECT_EQ(StoredProfiles().value(0).Host, QString(body).trimmed());
    }
}

TEST_F(Dialling, TheRelayStepsInWhenItKnowsNoBetterAddress)
{
    UseDialApp({Phone(OldHost, dmAutomatic)});
    const std::pair<int, QByteArray> answers[] = {
        {200, OldHost.toLatin1()}, {200, R"({"error":1})"}, {404, R"(  {"error":"unknown code"})"}, {200, ""}};
    for (const auto& [status, body] : answers) {
        StandIn.Answer("/getip/DEMO2345", status, body, 1);
        EXPECT_EQ(Delivered().value("road").toString(), "relay") << body.toStdString();
    }
    StandIn.CutOff("/getip/DEMO2345", 1);
    EXPECT_EQ(Delivered().value("road").toString(), "relay");
    // One lookup for each of the four answers and one for the cut connection, five in all. None of
    // them changes the stored host.
    EXPECT_EQ(StandIn.Received("/getip/").size(), std::size(answers) + 1);
    EXPECT_EQ(StoredProfiles().value(0).Host, OldHost);

    // An address that leads nowhere either is tried once.
    StandIn.Answer("/getip/DEMO2345", 200, "127.0.0.3");
    EXPECT_EQ(Delivered().value("road").toString(), "relay");
    // The count goes from five to seven, so this one call looks the address up twice before it
    // takes the relay.
    EXPECT_EQ(StandIn.Received("/getip/").size(), std::size(answers) + 3);

    UseDialApp({Phone("127.0.0.1", static_cast<TDialMode>(7))});
    EXPECT_EQ(Delivered().value("road").toString(), "relay");
}

TEST_F(Dialling, TellsWhenNoRoadLeadsToThePhone)
{
    StandIn.Control("phone", {{"manner", "refusing"}});
    // With EnableIPSync off and a profile for the direct road only, a refusal leaves nothing else
    // to try, so the relay must not hear of the call.
    Settings.Set(&TProperties::EnableIPSync, false);
    UseDialApp({Phone("127.0.0.1", dmDirectOnly)});
    Call();
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::PhoneNotReached));
    EXPECT_TRUE(StandIn.Received("dialrelay").empty());

    StandIn.Answer("/send", 503);
    UseDialApp({Phone()});
    Call();
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::PhoneNotReached));
    EXPECT_EQ(HandedOver, 0);
}

TEST_F(Dialling, TheMenuTakesAChoiceOrAfterItsTimeTheDefault)
{
    TVURRemoteDialProfile pushed = Phone("127.0.0.1", dmRelayOnly);
    pushed.IsDefault = true;
    UseDialApp({Phone(), pushed});
    Settings.Set(&TProperties::ShowProfileSelection, true);

    Call();
    WaitForWindow<QMenu>()->actions().first()->trigger();
    ASSERT_TRUE(WaitUntil([&] { return HandedOver == 1; }));
    Call();
    // Closing the menu does not cancel the call: it waits out ProfileChoiceTime and then goes to
    // the default profile, here the one for the relay.
    WaitForWindow<QMenu>()->close();
    Clock.Advance(TTelecomHandling::ProfileChoiceTime - 1ms);
    // Still the first call's count: one millisecond before the time is up, the second has not
    // started.
    EXPECT_EQ(Started, 1);
    Clock.Advance(1ms);
    ASSERT_TRUE(WaitUntil([&] { return HandedOver == 2; }));

    const QJsonArray calls = PhoneCalls();
    EXPECT_EQ(calls[0]["road"].toString(), "direct");
    EXPECT_EQ(calls[1]["road"].toString(), "relay");
    EXPECT_EQ(Started, 2);
}

} // namespace
