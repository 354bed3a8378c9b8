/*
 * Follows a seller's phone number from an offer to the dialler, whether the offer brings it, the
 * page behind it supplies it or a remote dial profile takes it on. The tests list offers for a car
 * search, click or choose as a dealer would, and compare what was dialled with what was expected.
 * A number from a page arrives later than the click, so those checks wait for it.
 */
#include "support/program/dealer_test.h"
#include "support/widgets/browser.h"

namespace {

const QStringList NumberOnPage = {"+49 (0)3023125567"};

QJsonObject Offer(TMarketplace marketplace, const QString& number = {})
{
    // Without a number both telephone fields stay empty, so that one has to be found in the page.
    // The listing id is fixed: a test with several offers sets its own.
    return {{"platform", marketplace}, {"listingid", "1234567"}, {"telephone1", number}, {"telephone2", ""}};
}

class Calls : public TDealerTest
{
protected:
    void OpenCars()
    {
        AddSearch(OpenSearch(sePKW));
        Launch();
        OpenPage("Fahrzeuge", "PKWs");
    }

    [[nodiscard]] static bool IsCalled(const TRowHandle& row)
    {
        return WaitUntil([&] { return row->CarsData.AlreadyCalled; });
    }

    // Bound to the desktop's own list, so it shows each new call without being read again.
    QStringList& Dialled = Program.Platform.Desktop().Calls;
};

// At the stand-in's pace offers arrive while the dealer aims, and the call has to reach the seller aimed at.
TEST_F(Calls, TheRowUnderThePointerStaysWhileOffersArriveAndItsSellerIsCalled)
{
    OpenCars();
    const auto offer = [](int number) {
        // The number is padded to four digits: offer 1 gets 493023120001 and listing id 7001, so a
        // wrong seller can be told by the number dialled.
        QJsonObject wish = Offer(mpWebMobil24, QString("49302312%1").arg(number, 4, 10, QChar(u'0')));
        wish["listingid"] = QString::number(7000 + number);
        return wish;
    };
    Deliver({offer(1), offer(2), offer(3)});
    const TRowHandle aimed = Cars().VisibleRows().value(1);
    const QString number = aimed->CarsData.Telephone.value(0);
    const auto [viewport, point] = RestPointerOn(aimed, TCardArea::Telephone);
    for (int arrival = 4; arrival < 10; ++arrival) {
        Clock.Advance(500ms);
        DeliverOne(offer(arrival));
    }
    // The click goes to the point taken before the six arrivals, not to where the row is now. Had
    // the row moved, another seller would be called.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    ASSERT_EQ(Dialled.size(), 1);
    // The dialled form has a zero in brackets after the country code: 493023120001 is compared as
    // 4903023120001.
    EXPECT_EQ(QString(Dialled[0]).remove(QRegularExpression("[^0-9]")), "490" + number.mid(2));
    EXPECT_EQ(Cars().Count(), 9);
}

TEST_F(Calls, TheButtonTheMenuAndTheToolbarDial)
{
    OpenCars();
    const TRowHandle row = DeliverOne(Offer(mpWebMobil24, "493023125001"));
    ClickRow(row, TCardArea::Telephone);
    EXPECT_TRUE(row->CarsData.AlreadyCalled);
    ChooseFromRowMenu(row, {"Anrufen"});
    ClickButton(&Page(), "Anrufen");
    EXPECT_EQ(Dialled, QStringList(3, "+49 (0)3023125001"));

    EXPECT_TRUE(PaneShows("Tel.: +493023125001"));
    ASSERT_TRUE(ClickInPage(Page().Browser().Pane(), "a"));
    EXPECT_TRUE(WaitUntil([&] { return Dialled.size() == 4; }));
    SaveScreenshot(&Main(), "calls");
}

TEST_F(Calls, TheFeedGoesOnWhileANumberIsReadFromASlowPage)
{
    OpenCars();
    const TRowHandle row = DeliverOne(Offer(mpAutoScout24));
    // Stalled before the click, so that the number cannot arrive until the feed has been seen to
    // go on.
    Program.StandIn.Stall("/classified/");
    ClickRow(row, TCardArea::Telephone);
    DeliverOne();
    EXPECT_TRUE(Dialled.isEmpty());
    Program.StandIn.Resume();
    EXPECT_TRUE(IsCalled(row));
    EXPECT_EQ(Dialled, NumberOnPage);
}

TEST_F(Calls, AClickOnARowFetchesItsMissingNumber)
{
    OpenCars();
    const TRowHandle row = DeliverOne(Offer(mpQuoka));
    ClickRow(row);
    EXPECT_TRUE(WaitUntil([&] { return !row->CarsData.Telephone.isEmpty(); }));
    EXPECT_TRUE(Dialled.isEmpty());
}

TEST_F(Calls, ANumberThatThePaneReportsIsDialledUnlessItComesLate)
{
    Program.ChangeSettings([](TProperties& settings) {
        settings.EnableAdvancedPhoneNumberRecognition = true;
        settings.BrowserForceDesktopView = false;
    });
    OpenCars();
    const TRowHandle row = DeliverOne(Offer(mpKleinanzeigen));
    ClickRow(row, TCardArea::Telephone);
    EXPECT_TRUE(IsCalled(row));

    QJsonObject other = Offer(mpKleinanzeigen);
    other["listingid"] = "7654321";
    const TRowHandle late = DeliverOne(other);
    ChooseFromRowMenu(late, {"Anrufen"});
    // The number still reaches the row after these 70 seconds, but is no longer dialled, so the
    // first call stays the only one.
    Clock.Advance(70s);
    EXPECT_TRUE(WaitUntil([&] { return !late->CarsData.Telephone.isEmpty(); }));
    EXPECT_EQ(Dialled, NumberOnPage);
}

TEST_F(Calls, ADirectCallReachesThePhoneAndOpensThePage)
{
    const QString port = QString::number(Program.StandIn.Control("phone").value("port").toInt());
    Program.ChangeSettings([&](TProperties& settings) {
        settings.UseVURRemoteDial = true;
        settings.UseLandcode = true;
        settings.VURRemoteDialProfiles.AddProfile({true, "Stand-in", "127.0.0.1", port, "1234", "DEMO2345"});
    });
    TSearchEntry search = OpenSearch(sePKW);
    search.DoDirectCall = true;
    AddSearch(search);
    Launch();

    const TRowHandle row = DeliverOne(Offer(mpAutoScout24));
    EXPECT_TRUE(IsCalled(row));
    // The phone gets the country code with 00 in front and without the bracketed zero.
    EXPECT_EQ(Program.StandIn.Control("phone").value("calls")[0]["phone"].toString(), "00493023125567");
    EXPECT_EQ(Program.Platform.Desktop().Links, QStringList{row->CarsData.URL});
    AnswerMessageBox();
    EXPECT_TRUE(DM().Switches.DirectCallStatus());
}

} // namespace
