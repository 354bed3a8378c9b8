#include "alerts/prices/definitions_dialog.h"
#include "base/dates.h"
#include "base/files.h"
#include "data_module_fixture.h"
#include "support/feed/open_search.h"

#include <QDir>

namespace {

class Definitions : public TDataModuleTest
{
protected:
    Definitions()
    {
        Settings.Set(&TProperties::AutoloadPictures, false);
        QObject::connect(&Updater(), &TVURPriceDefinitionsUpdate::OnNotifyMSG,
                         [this](const QString& text) { Said << text; });
        QObject::connect(&Updater(), &TVURPriceDefinitionsUpdate::OnNotifyEnded,
                         [this](const QString& connectedText) { Said << connectedText; });
        QObject::connect(&Updater(), &TVURPriceDefinitionsUpdate::OnNotifyFinished,
                         [this](bool withoutError) { Outcomes << withoutError; });
    }

    TVURPriceDefinitionsUpdate& Updater() { return DM->PriceDefinitionsUpdate; }

    [[nodiscard]] bool PassTimeUntil(const std::function<bool()>& condition, std::chrono::milliseconds step = 20ms)
    {
        return WaitUntil([&] {
            Clock.Advance(step);
            return condition();
        });
    }

    /// Whether an update succeeds while the feed is stopped.
    bool Update()
    {
        Outcomes.clear();
        Updater().Start();
        Clock.Advance(2500ms);
        EXPECT_TRUE(PassTimeUntil([this] { return !Outcomes.isEmpty(); }));
        return Outcomes.value(0);
    }

    void StartCarFeed()
    {
        TSearchEntry search = OpenSearch(sePKW);
        EXPECT_TRUE(DB.Searches.AddSearchEntry(search));
        DM->StartFeed();
    }

    /// Delivers the one listing at that price, and answers the old price with which it is listed.
    QString OldPriceAt(int price)
    {
        const int before = Cars().Count();
        StandIn.Deliver(sePKW, {QJsonObject{{"platform", "1"}, {"listingid", "4711"}, {"price", price}}});
        EXPECT_TRUE(PassTimeUntil([&] { return Cars().Count() > before; }));
        return Cars().Rows().front()->CarsData.OldCosts;
    }

    QByteArray UserFile(const QString& name) { return ReadFile(Folders.UserFile(name)).ValueOr({}); }
    QStringList PriceFiles()
    {
        return QDir(Folders.GetVURStatDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    /// Waits for the window to say that, and answers how it closes by itself.
    int ResultAfter(QDialog* window, const QString& status)
    {
        std::optional<int> result;
        QObject::connect(window, &QDialog::finished, [&](int code) { result = code; });
        EXPECT_TRUE(WaitUntil([&] { return VisibleTexts(window).contains(status); })) << VisibleTexts(window);
        SaveScreenshot(window, "definitions");
        Clock.Advance(2500ms);
        return result.value_or(-1);
    }

    QStringList Said;
    QList<bool> Outcomes;
};

} // namespace

TEST_F(Definitions, AreReplacedWhileTheFeedRunsAndNoOfferIsLost)
{
    StartCarFeed();
    EXPECT_EQ(OldPriceAt(10'000), "");

    StandIn.Stall("stats.zip");
    Clock.Advance(15min);
    ASSERT_TRUE(WaitUntil([this] {
        if (Said.isEmpty())
            Clock.Advance(20ms);
        return !StandIn.Received("stats.zip").empty();
    }));
    EXPECT_TRUE(DM->DataHandling.PriceHistoryUnloaded());
    EXPECT_EQ(OldPriceAt(9'500), "");

    StandIn.Resume();
    ASSERT_TRUE(WaitUntil([this] { return Said.contains("Download abgeschlossen..."); }));
    const size_t checksumsAsked = StandIn.Received("chksmzip.dat").size();
    Clock.Advance(499ms);
    EXPECT_EQ(StandIn.Received("chksmzip.dat").size(), checksumsAsked);
    Clock.Advance(1ms);
    ASSERT_TRUE(WaitUntil([this] { return Said.contains("Abgeschlossen."); }));
    EXPECT_EQ(Properties().LastDefinitionUpdate, LocalClockToUnix(Clock.Now()));
    // The files stay closed while the status bar says so.
    Clock.Advance(1499ms);
    EXPECT_TRUE(Outcomes.isEmpty() && DM->DataHandling.PriceHistoryUnloaded());
    Clock.Advance(1ms);
    EXPECT_EQ(Outcomes, QList<bool>{true});
    Clock.Advance(1500ms);
    EXPECT_EQ(Said,
              (QStringList{"Definitionen werden aktualisiert...", "Download abgeschlossen...", "Daten entpacken...",
                           "Abgeschlossen.", "Preisdefinitionen aktualisiert.", "Verbunden."}));
    ASSERT_TRUE(PassTimeUntil([this] { return !DM->DataHandling.PriceHistoryUnloaded(); }));
    // The first of these may still meet a poll that began without the file.
    OldPriceAt(9'200);
    EXPECT_EQ(OldPriceAt(9'000), "10000");
    EXPECT_EQ(Cars().Count(), 4);
}

TEST_F(Definitions, StayAsTheyWereAfterAnyFailure)
{
    const QJsonObject published = StandIn.Control("definitions", {{"extra", QJsonObject{{"9.dat", "the last"}}}});
    QByteArray damaged = QByteArray::fromBase64(published["archive"].toString().toLatin1());
    const QByteArray whole = damaged;
    const qsizetype lastContent = damaged.indexOf("9.dat") + 6;
    damaged[lastContent] = static_cast<char>(~damaged[lastContent]);
    ASSERT_TRUE(WriteFile(Folders.UserFile("stat/1.dat"), "old"));

    const QByteArray empty = QByteArray("PK\5\6").leftJustified(22, '\0');
    for (const auto& [status, body] : {std::pair(404, whole), {200, "<html>"}, {200, damaged}, {200, empty}}) {
        StandIn.Answer("stats.zip", status, body, 1);
        EXPECT_FALSE(Update());
        EXPECT_EQ(UserFile("stat/1.dat"), "old");
        EXPECT_EQ(PriceFiles(), QStringList{"1.dat"});
        EXPECT_EQ(Said.last(), "Verbunden.");
    }
    EXPECT_EQ(UserFile("statchksm.dat"), "");
    EXPECT_EQ(Properties().LastDefinitionUpdate, 0);
    EXPECT_FALSE(Said.contains("Preisdefinitionen aktualisiert."));
}

TEST_F(Definitions, LeaveNothingOutsideTheirFolderAndKeepOnlyATrueChecksum)
{
    const QJsonObject extra = {{"../out.dat", "x"}, {Folders.UserFile("absolute.dat"), "x"}, {"readme.txt", "x"}};
    const QString checksum = StandIn.Control("definitions", {{"extra", extra}})["checksum"].toString();
    EXPECT_TRUE(Update());
    EXPECT_EQ(PriceFiles().join(u' '), "1.dat 2.dat 3.dat 4.dat 5.dat 6.dat 7.dat 8.dat");
    EXPECT_EQ(UserFile("out.dat") + UserFile("absolute.dat"), "");

    StandIn.Answer("chksmzip.dat", 503, "Service unavailable");
    EXPECT_TRUE(Update());
    EXPECT_EQ(UserFile("statchksm.dat"), checksum);
}

TEST_F(Definitions, AreOpenedAgainWhenAJobNeverClosesItsFile)
{
    StandIn.Stall("GETDATA");
    StartCarFeed();
    ASSERT_TRUE(WaitUntil([this] { return !StandIn.Received("GETDATA").empty(); }));
    Updater().Start();
    Clock.Advance(42s);
    EXPECT_TRUE(Outcomes.isEmpty());
    Clock.Advance(1s);
    EXPECT_EQ(Outcomes, QList<bool>{false});
    EXPECT_TRUE(StandIn.Received("stats.zip").empty());

    StandIn.Resume();
    OldPriceAt(10'000);
    OldPriceAt(9'000);
    EXPECT_FALSE(DM->DataHandling.PriceHistoryUnloaded());
}

TEST_F(Definitions, AtTheStartAreDueAfterFiveHoursUnlessTheWindowFailedOrWasCancelled)
{
    // The window says the same in every language.
    ASSERT_TRUE(Translation.SetLanguage("English"));
    const auto isDue = [this] { return ArePriceDefinitionsDue(Properties(), Clock.Now()); };
    const auto start = [this] {
        const size_t asked = StandIn.Received("stats.zip").size();
        QDialog* window = TFormUpdatePriceDefinitions::Start(DM->Parts, Window.get());
        Clock.Advance(749ms);
        EXPECT_EQ(window->windowTitle(), "Definitionen Aktualisieren");
        EXPECT_TRUE(VisibleTexts(window).contains("Daten werden geladen..."));
        EXPECT_EQ(StandIn.Received("stats.zip").size(), asked);
        Clock.Advance(1ms);
        EXPECT_TRUE(VisibleTexts(window).contains("Verbinde...")) << VisibleTexts(window).toStdString();
        return window;
    };

    StandIn.Answer("stats.zip", 404, {}, 1);
    EXPECT_EQ(ResultAfter(start(), "Fertig. HTTP 404 Not Found"), QDialog::Rejected);
    StandIn.CutOff("stats.zip", 1);
    EXPECT_EQ(ResultAfter(start(), "Fehler: Der Server hat nicht geantwortet."), QDialog::Rejected);
    StandIn.Answer("stats.zip", 200, "<html>", 1);
    EXPECT_EQ(ResultAfter(start(), "Es ist ein Fehler aufgetreten."), QDialog::Rejected);

    StandIn.Stall("stats.zip");
    QDialog* stalled = start();
    ClickButton(stalled, "Abbrechen");
    EXPECT_EQ(ResultAfter(stalled, "Breche ab..."), QDialog::Rejected);
    StandIn.Resume();
    EXPECT_TRUE(isDue());

    StandIn.Stall("chksmzip.dat");
    QDialog* downloaded = start();
    EXPECT_TRUE(WaitUntil([&] { return VisibleTexts(downloaded).contains("Fertig."); }));
    StandIn.Resume();
    EXPECT_EQ(ResultAfter(downloaded, "Abgeschlossen."), QDialog::Accepted);
    EXPECT_EQ(VisibleWindow<TFormUpdatePriceDefinitions>(), nullptr);
    EXPECT_EQ(PriceFiles().size(), 8);
    const QDateTime fetched = UnixToLocalClock(Properties().LastDefinitionUpdate);
    EXPECT_FALSE(ArePriceDefinitionsDue(Properties(), fetched.addSecs(18'000)));
    EXPECT_TRUE(ArePriceDefinitionsDue(Properties(), fetched.addSecs(18'001)));
    EXPECT_FALSE(ArePriceDefinitionsDue({.EnablePriceHistory = false}, fetched));
}
