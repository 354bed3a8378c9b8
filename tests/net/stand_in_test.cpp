#include "support/standin/stand_in.h"

#include "support/testing.h"

#include <QCoreApplication>
#include <QProcess>

#include <thread>

namespace {

TEST(StandIn, StalledRequestsGoOnAfterResume)
{
    TStandIn standIn;
    standIn.Stall("/download.html");
    // Declared before the thread that writes to it, so the thread is joined before the answer goes
    // away, even if an assertion leaves the test early.
    THTTPAnswer answer;
    std::jthread request([&, address = standIn.ServerData().UpdateHost + "/download.html"] {
        answer = TVURHTTP({}).HTTPMethod({address}, {});
    });
    ASSERT_TRUE(WaitUntil([&] { return !standIn.Received().empty(); }));
    // Status 0 marks a request that has arrived but has no answer yet.
    EXPECT_EQ(standIn.Received().front().Status, 0);

    standIn.Resume();
    // The answer may be read only after the join, as the other thread writes it without a lock.
    request.join();
    EXPECT_TRUE(answer.IsOK());
    standIn.ForgetReceived();
    EXPECT_TRUE(standIn.Received().empty());
}

TEST(StandIn, AScriptForSomeSecondsEndsByItself)
{
    TStandIn standIn;
    EXPECT_EQ(standIn.Control("script",
                              {{"match", "/download.html"}, {"action", "answer"}, {"status", 503}, {"seconds", 0.5}}),
              QJsonObject());
    const auto status = [address = standIn.ServerData().UpdateHost + "/download.html"] {
        return TVURHTTP({}).HTTPMethod({address}, {}).Status;
    };
    EXPECT_EQ(status(), 503);
    // Nothing calls Resume() here; the usual page returns once the half second of the script is
    // over.
    EXPECT_TRUE(WaitUntil([&] { return status() == 200; }));
}

TEST(StandIn, NamesEveryMarketplaceAndEndsWithItsParent)
{
    const TTempFolder folder;
    QProcess parent;
    parent.start(
        "sh", {"-c", R"("$0" "$1" & read line)", QCoreApplication::applicationDirPath() + "/standin", folder.Path()});
    ASSERT_TRUE(WaitUntil([&] { return parent.canReadLine(); }));
    const TServerData server = TServerDataHandling({.User = folder.Path()}).GetServerData();
    EXPECT_FALSE(server.MarketplaceSites.values().contains(""));

    const auto answers = [&] { return TVURHTTP({}).HTTPMethod({server.UpdateHost}, {}).Arrived(); };
    EXPECT_TRUE(answers());
    parent.closeWriteChannel();
    EXPECT_TRUE(parent.waitForFinished());
    EXPECT_TRUE(WaitUntil([&] { return !answers(); }));
}

TEST(StandIn, KeepsThePortOfTheLastRunWhileItIsFree)
{
    const TTempFolder folder;
    const TTempFolder copy;
    QString host;
    {
        const TStandIn first(folder.Path(), 1, {"--keep-port"});
        host = first.Host();
        copy.Write("server.ini", folder.Read("server.ini"));
        const TStandIn whileTaken(copy.Path(), 1, {"--keep-port"});
        EXPECT_NE(whileTaken.Host(), host);
    }
    {
        const TStandIn second(folder.Path(), 1, {"--keep-port"});
        EXPECT_EQ(second.Host(), host);
        EXPECT_TRUE(TVURHTTP({}).HTTPMethod({second.ServerData().UpdateHost}, {}).Arrived());
    }
    const TStandIn withoutTheOption(folder.Path());
    EXPECT_NE(withoutTheOption.Host(), host);
}

TEST(StandIn, KeepsTheListingsOfEarlierRunsWithTheirPages)
{
    const TTempFolder folder;
    const QStringList keeping = {"--keep-listings"};
    QJsonObject kept;
    QString oldHost;
    {
        TStandIn first(folder.Path(), 1, keeping);
        oldHost = first.Host();
        kept = first.Deliver(sePKW, {QJsonObject{{"platform", "1"}}}).first().toObject();
        // A change after the listing was invented is kept too.
        first.Control("listing", {{"intid", kept["intid"]}, {"price", 4321}});
    }
    const auto fetch = [&](const TStandIn& standIn, const char* key) {
        // The kept addresses name the host of the first run, whose port may differ from that of
        // the current one.
        const QString address = kept[key].toString().replace(oldHost, standIn.Host());
        return TVURHTTP(standIn.Options()).HTTPMethod({address}, {});
    };
    {
        TStandIn second(folder.Path(), 1, keeping);
        const THTTPAnswer page = fetch(second, "url");
        EXPECT_TRUE(page.IsOK() && page.Body.contains(kept["carlabel"].toString().toUtf8()));
        EXPECT_TRUE(page.Body.contains("4.321 €"));
        EXPECT_TRUE(fetch(second, "picurl").IsOK());
        // A new listing takes no address of an earlier one.
        const QJsonObject later = second.Deliver(sePKW, {QJsonObject{{"platform", "1"}}}).first().toObject();
        // What follows the first equals sign identifies the listing. Comparing whole addresses
        // would prove nothing, since the ports may differ.
        EXPECT_NE(later["url"].toString().section('=', 1), kept["url"].toString().section('=', 1));
        EXPECT_EQ(second.Control("listing", {{"intid", kept["intid"]}})["listingid"].toString(),
                  kept["url"].toString().section('=', 1));
    }
    const TStandIn withoutTheOption(folder.Path());
    // Without the option the listing is forgotten, and its page answers 410, gone.
    EXPECT_EQ(fetch(withoutTheOption, "url").Status, 410);
}

} // namespace
