#include "data_module_fixture.h"

namespace {

const TNewDataEntryFlags Direct{.DoDirectCall = true};

class SellerCalls : public TDataModuleTest
{
protected:
    SellerCalls() { DM->Switches.SetDirectCallStatus(true); }

    /// An offer whose page tells +49 30 23125567.
    TDataEntry Listed(TMarketplace marketplace, const QStringList& numbers = {}, TSearchEntryType type = sePKW)
    {
        const QJsonObject wish = {{"platform", marketplace}, {"listingid", "1234567"}, {"telephone1", ""}};
        TDataEntry offer = SampleOffer(type, ++fOffers);
        offer.Marketplace = marketplace;
        offer.URL = StandIn.Deliver(type, {wish}).at(0)["url"].toString();
        offer.Telephone = numbers;
        return offer;
    }

    bool IsOn() const { return DM->Switches.DirectCallStatus(); }

    QStringList& Dialled = Platform.Desktop().Calls;
    TSignalCount Pages{&DM->Calls, &TSellerCalls::PageRequested};

private:
    int fOffers = 0;
};

TEST_F(SellerCalls, OneDirectCallAtATimeUntilTheDealerSaysGoOn)
{
    ASSERT_TRUE(DM->Switches.CanDirectCall());
    const TDataEntry first = Listed(mpKleinanzeigen, {"49301", "491713920001"});
    Deliver({first, Listed(mpMobile, {"49302"})}, Direct);
    EXPECT_EQ(Dialled, QStringList{"+49 (0)1713920001"});
    EXPECT_TRUE(Cars().FindNodeByIntID(first.IntID)->CarsData.AlreadyCalled);
    EXPECT_EQ(Pages.Count, 1);
    EXPECT_FALSE(IsOn());
    AnswerMessageBox(QMessageBox::Ok);

    Deliver({Listed(mpTruckScout24, {"49303"})}, Direct);
    AnswerMessageBox(QMessageBox::Cancel);
    Deliver({Listed(mpMobile, {"49304"})}, Direct);
    EXPECT_EQ(Dialled.mid(1), QStringList{"+49 (0)303"});
    EXPECT_FALSE(IsOn());
}

TEST_F(SellerCalls, SomeOffersAreNeverCalledDirectly)
{
    Deliver({Listed(mpMobile, {"49301"})});
    Deliver({Listed(mpEbay, {"49301"}), Listed(mpKleinanzeigen)}, Direct);
    Deliver({Listed(mpWebMobil24, {"49301"}, seBike)}, Direct);
    EXPECT_TRUE(IsOn());

    // The page is read at once, and soon found wanting.
    DM->Intake.NewDataEntry(Listed(mpMobile), Direct);
    DM->Intake.CountNotify({1, 1, sePKW});
    EXPECT_FALSE(IsOn());
    EXPECT_TRUE(WaitUntil([&] { return IsOn(); }));
    EXPECT_TRUE(Dialled.isEmpty());
    EXPECT_EQ(Pages.Count, 0);
}

TEST_F(SellerCalls, ADirectCallReadsTheNumberAndOutlivesItsRow)
{
    for (const TMarketplace marketplace : {mpAutoScout24, mpQuoka, mpWebMobil24}) {
        Deliver({Listed(marketplace)}, Direct);
        Cars().Clear();
        AnswerMessageBox();
        EXPECT_EQ(std::exchange(Dialled, {}), QStringList{"+49 (0)3023125567"});
    }
}

TEST_F(SellerCalls, ADirectCallWhosePageDoesNotComeGoesOnWithoutANumber)
{
    const TDataEntry offer = Listed(mpAutoScout24);
    StandIn.Stop();
    Deliver({offer}, Direct);
    EXPECT_EQ(AnswerMessageBox(QMessageBox::Ok), Translation.GetMSG(Msg::ContinueDirectCalls));
    EXPECT_TRUE(IsOn());
    EXPECT_TRUE(Dialled.isEmpty());
    EXPECT_EQ(Pages.Count, 0);
}

TEST_F(SellerCalls, OnlyACallThatWasHandedOverMarksItsRow)
{
    Settings.Set(&TProperties::OpenBrowserOnCall, true);
    Platform.Desktop().Works = false;
    Deliver({Listed(mpEbay, {"49301"})});
    const TRowHandle row = Cars().Rows().first();
    DM->Calls.MakeCarCall(row);
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::CallNotHandedOver));
    EXPECT_FALSE(row->CarsData.AlreadyCalled);
    EXPECT_EQ(Pages.Count, 1);
}

TEST_F(SellerCalls, AReloadFromTheWatchListMarksTheLiveRow)
{
    const TDataEntry offer = Listed(mpAutoScout24, {}, seCamper);
    Deliver({offer});
    const TRowHandle watched = Window->ParkingList(seCamper).AddDataEntry(offer);
    DM->Calls.ReloadAndCall(watched);
    ASSERT_TRUE(WaitUntil([&] { return !Dialled.isEmpty(); }));
    EXPECT_TRUE(Cars(seCamper).Rows().first()->CarsData.AlreadyCalled);
    EXPECT_FALSE(watched->CarsData.AlreadyCalled);
    EXPECT_EQ(Pages.Count, 0);
}

} // namespace
