#include "base/files.h"
#include "base/ini_file.h"
#include "base/version.h"
#include "net/server_handling.h"
#include "net/update_handler.h"
#include "settings/properties_handling.h"
#include "support/standin/stand_in.h"
#include "support/testing.h"

namespace {

class VendorServices : public testing::Test
{
protected:
    /// Waits for a signal that `start` brings about, and answers its first argument.
    template <class TSender, class TValue, class... TOthers>
    static std::decay_t<TValue> Await(TSender& sender, void (TSender::*signal)(TValue, TOthers...), auto start)
    {
        // Stays empty until the signal comes, so a value that equals a default is still told from
        // no answer.
        std::optional<std::decay_t<TValue>> received;
        // Declared after `received` and so destroyed before it, which cuts the connection before
        // the lambda's target is gone.
        const QObject context;
        // Connected before `start` runs, so that a signal sent at once is not missed. Qt drops the
        // arguments that the lambda does not take.
        QObject::connect(&sender, signal, &context, [&received](TValue value) { received = value; });
        start();
        EXPECT_TRUE(WaitUntil([&received] { return received.has_value(); }));
        // Throws if nothing arrived, which ends the test instead of passing on an invented value.
        return received.value();
    }

    TAccountResult Login(const QString& password = TStandIn::Password)
    {
        return Await(fAccount, &TServerHandling::OnLogin, [&] { fAccount.Login(TStandIn::UserName, password); });
    }

    TUserData GetUserData()
    {
        return Await(fAccount, &TServerHandling::OnGetUserData, [this] { fAccount.GetUserData(); });
    }

    TAccountResult LoginWithSetting(const QString& key, const QString& value)
    {
        // The changed setting is on disk only while the server data is read again. The original is
        // back before the login, so each call starts from the same file and changes one setting
        // only.
        const QByteArray original = *ReadFile(fServerData.Path());
        TIniFile file(original);
        file.WriteString("serverdata", key, value);
        EXPECT_TRUE(WriteFile(fServerData.Path(), file.ToBytes()));
        // Assigned in place, because the account handler was built with this very object.
        fServerData = TServerDataHandling(fStandIn.Folders());
        EXPECT_TRUE(WriteFile(fServerData.Path(), original));
        return Login();
    }

    TStandIn fStandIn;
    TFakeClock fClock;
    TPropertiesHandling fSettings{fStandIn.Folders()};
    TServerDataHandling fServerData{fStandIn.Folders()};
    TServerHandling fAccount{fSettings, fServerData, fClock};
    TVURUpdateHandler fUpdates{fSettings, fServerData, fClock};
};

TEST_F(VendorServices, LoginBringsDataServerAndToken)
{
    // Its Base64 holds "+", "/" and "=", which a query must not carry as they are.
    const QString password = "ab>ab?ä;&=";
    const QJsonObject account = fStandIn.Control("account", {{"password", password}, {"server", "feed7.example:81"}});

    EXPECT_EQ(Login("wrong"), TAccountResult::WrongPassword);
    EXPECT_FALSE(fAccount.IsLoggedIn());
    EXPECT_EQ(Login(password), TAccountResult::Accepted);
    // A new reader of the folder finds the server's name, so the login has stored it and not just
    // remembered it.
    EXPECT_EQ(TServerDataHandling(fStandIn.Folders()).GetServerData().Server, "feed7.example:81");
    EXPECT_EQ(fAccount.Token().UserAgent(), "VUR Rido " + GetVersion() + " - " + account["token"].toString());
    EXPECT_EQ(GetUserData().EMail, "demo@autohaus.example");
}

TEST_F(VendorServices, LoginTellsItsFailuresApart)
{
    EXPECT_EQ(LoginWithSetting("cafile", ""), TAccountResult::UntrustedCertificate);
    // An address without TLS is turned down before any request is made, hence the empty list on
    // the next line.
    EXPECT_EQ(LoginWithSetting("accountservice", fStandIn.Http("/accountservice")), TAccountResult::NotConfigured);
    EXPECT_TRUE(fStandIn.Received().empty()) << "The password must not have left.";
    EXPECT_EQ(LoginWithSetting("accountkey", "another"), TAccountResult::UnreadableAnswer);
    EXPECT_EQ(LoginWithSetting("accountservice", "https://localhost:1"), TAccountResult::Unreachable);
    EXPECT_FALSE(fAccount.IsLoggedIn());
}

TEST_F(VendorServices, LoginRefusesWhatDoesNotAnswerIt)
{
    ASSERT_EQ(Login(), TAccountResult::Accepted);
    const QString earlierRequest = fStandIn.Https(fStandIn.Received().front().Target);
    // A genuine answer to the earlier login, fetched by repeating its request. It must be refused
    // when it arrives for a new login, so an answer has to fit the request that it belongs to.
    const QByteArray replay = TVURHTTP(fStandIn.Options()).HTTPMethod({earlierRequest}, {}).Body;
    for (const QByteArray& body : QByteArrayList{replay, "", "ERROR", "2211"}) {
        fStandIn.Answer("CHECKAUTH", 200, body, 1);
        EXPECT_EQ(Login(), TAccountResult::UnreadableAnswer) << body.data();
    }
    fStandIn.SendGarbage("CHECKAUTH", 1);
    EXPECT_EQ(Login(), TAccountResult::UnreadableAnswer);
    // Here the answer itself is in order, but the server it names carries a path and a query and
    // is not a plain host.
    fStandIn.Control("account", {{"server", "host/other?path="}});
    EXPECT_EQ(Login(), TAccountResult::UnreadableAnswer);
}

TEST_F(VendorServices, TokenFollowsServerDayAndSharedKey)
{
    fStandIn.Control("account", {{"date", "2028-01-05 08:00:00"}});
    ASSERT_EQ(Login(), TAccountResult::Accepted);

    // The orders are a later time on the same day, the 366th day of a leap year, and a new key.
    const QJsonObject orders[] = {
        {{"date", "2028-01-05 23:59:59"}}, {{"date", "2028-12-31 00:00:00"}}, {{"sharedkey", "new"}}};
    QString token;
    for (const QJsonObject& order : orders) {
        token = fStandIn.Control("account", order).value("token").toString();
        // The client learns of the changed day or key through the user data, so its token is
        // compared only after this call.
        GetUserData();
        EXPECT_EQ(fAccount.Token().DataHash(), token);
    }
    // An empty key must not replace the one in use: the token stays that of the last order above.
    fStandIn.Control("account", {{"sharedkey", ""}});
    GetUserData();
    EXPECT_EQ(fAccount.Token().DataHash(), token);
}

TEST_F(VendorServices, NewKeysAreAskedForOnceInThirtySeconds)
{
    ASSERT_EQ(Login(), TAccountResult::Accepted);
    int answers = 0;
    QObject::connect(&fAccount, &TServerHandling::OnGetUserData, [&answers] { ++answers; });
    // Asks 31 times, at seconds 0 to 30. Only the first and the last go out, since the latter
    // comes exactly thirty seconds after the former.
    for (int second = 0; second <= 30; ++second) {
        fAccount.ForceNewKeys();
        fClock.Advance(1s);
    }
    EXPECT_TRUE(WaitUntil([&answers] { return answers >= 2; }));
    EXPECT_EQ(fStandIn.Received("GETUSERDATA").size(), 2u);
}

TEST_F(VendorServices, ShutdownLearnsWhenTheReportsHaveLeft)
{
    ASSERT_EQ(Login(), TAccountResult::Accepted);
    fAccount.SetUserVersion("1.2.3.4");
    fAccount.SetUserLang("English");
    fAccount.SetUserPlatformsCount("1:20,2:3");
    // An empty count is not reported. Five calls therefore make the four requests counted below,
    // and the value before it stands.
    fAccount.SetUserPlatformsCount("");
    fAccount.SetLoggedOut();
    bool done = false;
    fAccount.AfterReports(&fAccount, [&done] { done = true; });
    ASSERT_TRUE(WaitUntil([&done] { return done; }));

    QJsonObject account = fStandIn.Control("account");
    // The token is not among the reports and would upset the comparison of the whole account.
    account.remove("token");
    const QJsonObject expected{
        {"version", "1.2.3.4"}, {"lang", "English"}, {"platformstats", "1:20,2:3"}, {"loggedin", false}};
    EXPECT_EQ(account, expected);
    EXPECT_EQ(fStandIn.Received("cmd=SET").size(), 4u);

    fAccount.SetStillLogged();
    EXPECT_TRUE(WaitUntil([this] { return fStandIn.Control("account").value("loggedin").toBool(); }));
}

TEST_F(VendorServices, UpdateCheckIsFullOnlyAfterItsQuietTime)
{
    fStandIn.Control("update", {{"version", "99.0.0.1"}});
    QString events;
    QObject::connect(&fUpdates, &TVURUpdateHandler::OnAfterUpdateCheck, [&events] { events += "started"; });
    QObject::connect(&fUpdates, &TVURUpdateHandler::OnUpdateFound, [&events] { events += ", found"; });
    QObject::connect(&fUpdates, &TVURUpdateHandler::OnUpdateNotify, [&events] { events += ", notified"; });

    // The quiet time is 7 hours without days to ignore, otherwise that many days, but 8 at the
    // most: 30 days end after 8. Within it a check at the start does nothing and one by hand only
    // notifies. Force overrides it, as the case of 1 hour shows.
    const struct
    {
        std::chrono::seconds Ago;
        int IgnoreDays;
        bool Force;
        bool AtStart;
        QString Events;
    } cases[] = {
        {7h - 1s, 0, false, false, "started, notified"},
        {7h - 1s, 0, false, true, ""},
        {7h, 0, false, true, "started, found"},
        {1h, 3, true, true, "started, found"},
        {48h, 3, false, false, "started, notified"},
        {72h, 3, false, false, "started, found"},
        {8 * 24h - 1s, 30, false, true, ""},
        {8 * 24h, 30, false, true, "started, found"},
    };
    for (const auto& check : cases) {
        events.clear();
        const qint64 lastCheck = fClock.Now().toSecsSinceEpoch() - check.Ago.count();
        fUpdates.DoCheck(lastCheck, check.IgnoreDays, check.Force, check.AtStart);
        // A check that began must add its outcome to "started". Where none began, the text is
        // empty and the wait ends at once.
        EXPECT_TRUE(WaitUntil([&events] { return events != "started"; }));
        EXPECT_EQ(events, check.Events) << check.Ago.count();
    }
}

TEST_F(VendorServices, OnlyANewerVersionIsAnUpdateAndOnlyWebAddressesPass)
{
    // Three answers for one use each: the same version, an older one and one that is no version.
    // None of them may be reported.
    for (const QByteArray& version : QByteArrayList{GetVersion().toLatin1(), "0.10.0.0", "soon"})
        fStandIn.Answer("_ver.ini", 200, "[versionsinfo]\nversion=" + version, 1);
    fStandIn.Answer("_ver.ini", 200,
                    "[versionsinfo]\nversion=10.0\nisrequired=1\n"
                    "[changes]\nurl_de=https://x.example/de\nurl=https://x.example/en\nurl_update=file:///bin/sh");

    // Checks are answered in order, so only the last of them may be heard of.
    const TUpdateInfo update = Await(fUpdates, &TVURUpdateHandler::OnUpdateFound, [this] {
        // Three checks use up the answers above and the fourth gets version 10.0. A last check at
        // time 0 puts each of them past its quiet time.
        for (int check = 0; check < 4; ++check)
            fUpdates.DoCheck(0, 0, false, true);
    });
    EXPECT_EQ(update.NewVersion, "10.0");
    EXPECT_TRUE(update.Required);
    // The German address wins over the general one when both are given.
    EXPECT_EQ(update.ChangelogURL, "https://x.example/de");
    // The file address is dropped, while the update itself is still reported.
    EXPECT_EQ(update.DownloadURL, "");
}

} // namespace
