#include "platform/single_instance.h"
#include "support/feed/open_search.h"
#include "support/program/dealer_test.h"

namespace {

const QJsonObject Van = {{"platform", "1"}, {"listingid", "4711005"}, {"carlabel", "VW Transporter 2.0 TDI lang"}};

class Recording : public TDealerTest
{
protected:
    // The message is four zero bytes, one length byte and the address in Latin-1, so an address of
    // 60 characters makes 65 bytes. The address must not exceed 255 bytes, or its length no longer
    // fits the one byte.
    void HandOver(const QString& page)
    {
        const QByteArray address = page.toLatin1();
        EXPECT_TRUE(
            TSingleInstance(Program.Folders()).Send(QByteArray(4, 0) + static_cast<char>(address.size()) + address));
    }
};

} // namespace

TEST_F(Recording, ANotificationOfAVanListedUnderALockLeadsToItOnceTheLockIsOver)
{
    Program.ChangeSettings([](TProperties& settings) {
        settings.NotificationType = ntSystem;
        settings.DontShowDuringVisible = false;
    });
    AddSearch(OpenSearch(seTruckSmall));
    Launch();

    TDBHandling otherProcess(DB().DBPath, Clock);
    // The second connection holds the database until its COMMIT below. Until then the van can be
    // listed and announced but not recorded, which is why its ID is still 0.
    ASSERT_EQ(otherProcess.DB.Exec("BEGIN EXCLUSIVE"), 0);
    const TRowHandle van = DeliverOne(Van, seTruckSmall);
    EXPECT_EQ(van->ID(), 0);
    const auto& shown = Program.Platform.Notifier().Shown;
    Clock.Advance(10s);
    ASSERT_TRUE(WaitUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.back().Title, "VW Transporter 2.0 TDI lang");
    ASSERT_TRUE(WaitUntil([] { return VisibleWindow<QMessageBox>() != nullptr; }));
    SaveScreenshot(VisibleWindow<QMessageBox>(), "lock-offers-not-recorded");
    EXPECT_TRUE(AnswerMessageBox().startsWith("Neue Fahrzeuge können nicht"));

    ASSERT_EQ(otherProcess.DB.Exec("COMMIT"), 0);
    // The handle is checked before it is used, as it turns null when its row goes away.
    ASSERT_TRUE(WaitUntil([&] { return van && van->ID() != 0; }));
    // Leaves the car list, so that the click on the notification has to bring it back.
    OpenPage("Parkplatz");
    emit Program.Platform.Notifier().Clicked(shown.back().Name);
    EXPECT_TRUE(Cars(seTruckSmall).isVisible());
    EXPECT_TRUE(Cars(seTruckSmall).SelectedItem() == van);
    SaveScreenshot(&Main(), "lock-notification-clicked");
}

TEST_F(Recording, AVanParkedFromItsListTakesNoSecondPlaceWhenItsPageIsHandedOver)
{
    AddSearch(OpenSearch(seTruckSmall));
    AddSearch(OpenSearch(sePKW));
    Launch();
    const TRowHandle van = DeliverOne(Van, seTruckSmall);
    const QString page = van->CarsData.URL;
    Parts().Menu.Open(pgCars, seTruckSmall);
    ClickRow(van, TCardArea::Park);
    ASSERT_EQ(DM().Lists.Parking(seTruckSmall).Count(), 1);

    HandOver(page);
    // The request for the page shows that the hand-over was taken up before the Opel follows.
    ASSERT_TRUE(WaitUntil([&] { return Program.StandIn.Received("printView").size() == 1; }));
    // A car that is parked nowhere shows when the van has been dealt with.
    const QJsonObject opel = {{"platform", "1"}, {"listingid", "4711006"}, {"carlabel", "Opel Astra"}};
    HandOver(Program.StandIn.Deliver(sePKW, {opel}).first()["url"].toString());
    ASSERT_TRUE(WaitUntil([&] { return bool(DM().Lists.Parking(sePKW).FindNodeByIntID("4711006")); }));

    // One Opel and one van make two. A second place for the van would raise its own count to 2 and
    // the total to 3.
    EXPECT_EQ(DM().Lists.Parking(sePKW).Count(), 1);
    EXPECT_EQ(DM().Lists.Parking(seTruckSmall).Count(), 1);
    EXPECT_EQ(DM().Lists.GetCurrentParkingCount(), 2);
    OpenPage("Parkplatz");
    Parts().Menu.Open(pgParking, seTruckSmall);
    SaveScreenshot(&Main(), "van-parked-once");
}
