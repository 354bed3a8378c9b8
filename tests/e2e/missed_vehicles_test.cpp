#include "base/dates.h"
#include "base/json.h"
#include "inventory/loading_past_data.h"
#include "other_program.h"
#include "support/program/dealer_test.h"
#include "ui/task_dialog.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>

namespace {

class MissedVehicles : public TDealerTest
{
protected:
    // Removes the searches that a new database brings, since each search can cause a request and
    // the tests count these. The duplicate filter is on because several searches are answered from
    // the same stock.
    MissedVehicles()
    {
        EXPECT_TRUE(DB().DB.Query("DELETE FROM vursearches"));
        Program.ChangeSettings([](TProperties& settings) { settings.EnableDuplicateFilter = true; });
    }

    // Must run before the launch, which reads the stamp. A negative pause puts the last quit into
    // the future.
    void EndedAgo(std::chrono::seconds pause)
    {
        Program.ChangeSettings([&](TProperties& settings) {
            settings.NeverReloadPastVehicles = false;
            settings.LastShutdown = LocalClockToUnix(Clock.Now()) - pause.count();
        });
    }

    // The start stops at the question, so it is only begun here, and the caller waits for its end
    // with StartUpEnds.
    void LaunchAndAnswer(const QString& choice)
    {
        BeginLaunch();
        ClickButton(WaitForWindow<TTaskDialog>(), choice);
    }

    [[nodiscard]] bool StartUpEnds(std::chrono::seconds limit = 60s) const
    {
        return WaitUntil([this] { return Parts().StartUp.IsFinished(); }, limit);
    }

    /// The time span of each request so far.
    QList<int> Asked()
    {
        // Gathers the requests since the beginning of the test, failed ones included, so the list
        // grows across several loadings and starts.
        QList<int> minutes;
        for (const TReceivedRequest& request : Program.StandIn.Received("/search"))
            minutes << ParseJsonObject(request.Body)->value("timespaninmin").toInt();
        return minutes;
    }
};

} // namespace

TEST_F(MissedVehicles, AreLoadedInSlicesUpToTheLimitBeforeTheFeedStarts)
{
    Program.StandIn.Control("inventory", {{"count", 6000}, {"minutes", 500}});
    // Of the four searches the first gets the error, the second brings 6,000 cars and the third
    // fills the remaining 4,000 up to the limit of 10,000. The fourth is not asked. The 4,000 are
    // repeats, so 6,000 rows stay.
    for (int i = 0; i < 4; ++i)
        AddSearch(OpenSearch(sePKW));
    Program.ChangeSettings([](TProperties& settings) {
        settings.AutoloadPictures = false;
        settings.MaxCars = 10'000;
    });
    EndedAgo(10h);
    Program.StandIn.Answer("/search", 500, "error", 1);
    LaunchAndAnswer("Verpasste Fahrzeuge laden");

    QSet<int> keys;
    QSet<int> listSizes;
    int counted = 0;
    QObject::connect(&DM().Intake, &TOfferIntake::OfferListed, [&](const TListedOffer& car) { keys << car.OldID; });
    QObject::connect(&DM().Intake, &TOfferIntake::Counted, [&](const TParseCounts& sum) { counted += sum.Counter; });
    // More than ten different sizes show that the list grew in slices rather than at once. The
    // feed must not run during any of them.
    QObject::connect(&DM().Intake, &TOfferIntake::ListGrew, [&] {
        listSizes << Cars().Count();
        EXPECT_FALSE(DM().DataHandling.IsRunning());
    });
    // Ten thousand cars take their time on a busy machine, above all under the sanitizers.
    ASSERT_TRUE(StartUpEnds(3min));

    EXPECT_EQ(Asked(), (QList{600, 600, 600})) << "One fails, and two reach the limit";
    EXPECT_EQ(counted, 10'000);
    EXPECT_EQ(Cars().Count(), 6000) << "Repeats are dropped";
    EXPECT_EQ(keys.size(), 6000);
    EXPECT_GT(listSizes.size(), 10);
    EXPECT_TRUE(DM().DataHandling.IsRunning());
}

TEST_F(MissedVehicles, AreOfferedAfterAPauseUntilTheDealerSaysNever)
{
    AddSearch(OpenSearch(sePKW));
    // Ten seconds are too short a pause for the question, so the ordinary launch gets through.
    EndedAgo(10s);
    Launch();
    Quit();

    Clock.Advance(5min);
    LaunchAndAnswer("Nie wieder fragen");
    ASSERT_TRUE(StartUpEnds());
    Quit();

    // The same five minutes that brought the question before must now pass without one.
    Clock.Advance(5min);
    Launch();
    EXPECT_TRUE(Asked().isEmpty());
}

TEST_F(MissedVehicles, AreOfferedAfterAQuitStampedWithTheClockAheadOrBehind)
{
    AddSearch(OpenSearch(sePKW));
    // The offset is how far the clock was ahead when the quit was stamped; a negative one means
    // behind.
    const std::pair<const char*, std::chrono::seconds> clocks[] = {
        {"a day ahead", 24h}, {"a week ahead", 7 * 24h}, {"a year ahead", 365 * 24h}, {"a day behind", -24h}};
    for (const auto& [clock, off] : clocks) {
        SCOPED_TRACE(clock);
        // The quit, a minute ago, was stamped while the clock stood off; it has been put right since.
        EndedAgo(1min - off);
        BeginLaunch();
        TTaskDialog* question = WaitForWindow<TTaskDialog>();
        ASSERT_TRUE(question);
        QStringList texts;
        for (const QLabel* label : question->findChildren<QLabel*>())
            texts << label->text();
        // A stamp in the future tells nothing about the real pause, and the question names more
        // than a day for it as well.
        EXPECT_TRUE(texts.join('\n').contains("seit mehr als einem Tag")) << qPrintable(texts.join('\n'));
        ClickButton(question, "Jetzt nicht");
        ASSERT_TRUE(StartUpEnds());
        Quit();
    }
}

TEST_F(MissedVehicles, TheButtonPausesTheCarFeedAndTheLoadingCanBeAborted)
{
    const QJsonObject stock =
        Program.StandIn.Control("inventory", {{"items", QJsonArray{QJsonObject()}}, {"count", 5}, {"minutes", 30}});
    for (int i = 0; i < 3; ++i)
        AddSearch(OpenSearch(sePKW));
    Program.ChangeSettings([](TProperties& settings) {
        settings.EnableAdvancedReloadPastVehicles = true;
        settings.DefaultAdvancedReloadVal = 8;
    });
    Launch();
    OpenPage("Fahrzeuge", "Motorräder");
    ClickButton(&Main(), "Nachladen");
    EXPECT_TRUE(AnswerMessageBox().contains("nur für PKWs"));

    // Returns the form while the loading is still under way, so that the caller can abort it or
    // change the time span.
    const auto reload = [this] {
        OpenPage("Fahrzeuge", "PKWs");
        ClickButton(&Main(), "Nachladen");
        AnswerMessageBox(QMessageBox::Yes);
        return WaitForWindow<TFormLoadingPastData>();
    };
    const auto closes = [] { return WaitUntil([] { return !VisibleWindow<TFormLoadingPastData>(); }); };

    Program.StandIn.Answer("/search", 200, QJsonDocument(stock["items"].toArray()).toJson(), 1);
    Program.StandIn.Stall("/search", 1);
    TFormLoadingPastData* form = reload();
    Clock.Advance(45s);
    // Two requests are out when the loading is aborted, and the list must still be empty
    // afterwards.
    ASSERT_TRUE(WaitUntil([this] { return Asked().size() == 2; }));
    ClickButton(form, "Abbrechen");
    AnswerMessageBox(QMessageBox::Yes);
    ASSERT_TRUE(closes());
    EXPECT_EQ(Cars().Count(), 0);

    form = reload();
    FindWidget<QComboBox>(form)->setCurrentText("2 Stunden");
    QTest::keyClick(form, Qt::Key_Return);
    ASSERT_TRUE(closes());
    // The stored choice is not a number of hours: 8 asks for 4,320 minutes, which is three days,
    // and the two hours chosen in the box ask for 120 and are stored as 1. The second loading asks
    // once for each of the three searches.
    EXPECT_EQ(Asked(), (QList{4320, 4320, 120, 120, 120}));
    EXPECT_TRUE(WaitUntil([this] { return Cars().Count() == 6; }));
    EXPECT_EQ(Program.StoredSettings().DefaultAdvancedReloadVal, 1);
    // A car from the feed still arrives, so neither the abort nor the reload has left it paused.
    DeliverOne();
}

TEST_F(MissedVehicles, AnAbortAgreedToOnceTheLoadingHasEndedCostsNoCar)
{
    Program.StandIn.Control("inventory", {{"count", 3000}, {"minutes", 30}});
    AddSearch(OpenSearch(sePKW));
    Program.ChangeSettings([](TProperties& settings) {
        settings.AutoloadPictures = false;
        settings.MaxCars = 10'000;
    });
    Launch();
    int counted = 0;
    QObject::connect(&DM().Intake, &TOfferIntake::Counted, [&](const TParseCounts& sum) { counted += sum.Counter; });

    // The only request is held back, so the loading cannot end before the question about the abort
    // is open.
    Program.StandIn.Stall("/search", 1);
    OpenPage("Fahrzeuge", "PKWs");
    ClickButton(&Main(), "Nachladen");
    AnswerMessageBox(QMessageBox::Yes);
    auto* form = WaitForWindow<TFormLoadingPastData>();
    ASSERT_TRUE(WaitUntil([this] { return Asked().size() == 1; }));
    // The button is kept because its state tells later when the loading is over.
    QAbstractButton* abort = FindButton(form, "Abbrechen");
    Click(abort);
    auto* question = WaitForWindow<QMessageBox>();
    Program.StandIn.Resume();
    // The order matters: the loading has to end while the question is still open, and only then is
    // it answered with yes. An earlier answer would be an ordinary abort.
    ASSERT_TRUE(WaitUntil([&] { return !abort->isEnabled(); }));
    Click(question->button(QMessageBox::Yes));

    ASSERT_TRUE(WaitUntil([] { return !VisibleWindow<TFormLoadingPastData>(); }));
    EXPECT_EQ(counted, 3000);
    EXPECT_TRUE(WaitUntil([this] { return Cars().Count() == 3000; }));
    EXPECT_TRUE(DM().DataHandling.IsRunning());
}

TEST_F(MissedVehicles, SearchesThatALockKeepsUnreadLoadNothingAndAreSaid)
{
    AddSearch(OpenSearch(sePKW));
    EndedAgo(10h);
    // Runs one way of loading while another program holds the database, and expects the message
    // about unread searches and no loading form.
    const auto underALock = [this](const std::function<void()>& load, const char* screenshot) {
        // Longer than the window waits.
        const TOtherProgramLock lock(DB().DBPath, 0ms, UIPatience + 2s, true);
        // Without this wait the searches could be read before the lock is in place.
        lock.AwaitLocked();
        load();
        SaveScreenshot(WaitForWindow<QMessageBox>(), screenshot);
        EXPECT_TRUE(AnswerMessageBox().startsWith(Parts().Translation().GetMSG(Msg::SearchesNotRead)));
        EXPECT_FALSE(VisibleWindow<TFormLoadingPastData>());
    };
    BeginLaunch();
    // The question is open before the lock is taken, so the lock meets the reading that the button
    // sets off and not the earlier part of the start.
    auto* question = WaitForWindow<TTaskDialog>();
    underALock([question] { ClickButton(question, "Verpasste Fahrzeuge laden"); }, "missed-cars-not-loaded");
    ASSERT_TRUE(StartUpEnds());
    OpenPage("Fahrzeuge", "PKWs");
    underALock(
        [this] {
            ClickButton(&Main(), "Nachladen");
            AnswerMessageBox(QMessageBox::Yes);
        },
        "reload-not-loaded");
    // Neither attempt may have sent a request, and the start has ended all the same.
    EXPECT_TRUE(Asked().isEmpty());
    DeliverOne();
}
