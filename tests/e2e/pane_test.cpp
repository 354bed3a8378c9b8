#include "support/program/dealer_test.h"

namespace {

/// The pane beside the live list of cars.
class Pane : public TDealerTest
{
protected:
    void SetUp() override
    {
        AddSearch(OpenSearch(sePKW));
        Launch();
        OpenPage("Fahrzeuge");
        QObject::connect(&Cars(), &TVURDataList::OnTelephoneClick, [this](const TRowHandle& row) { Called << row; });
    }

    /// An offer without a number. It has changed, so that a click shows its marketplace's page.
    TRowHandle ChangedOffer(TMarketplace marketplace)
    {
        return DeliverOne({{"platform", marketplace},
                           {"haschanged", "1"},
                           {"telephone1", ""},
                           {"telephone2", ""},
                           {"telephone3", ""}});
    }

    TRowHandle OfferWithPage(TMarketplace marketplace, const QByteArray& html, int status = 200)
    {
        const TRowHandle row = ChangedOffer(marketplace);
        Program.StandIn.Answer(QUrl(row->CarsData.URL).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority), status,
                               "<!DOCTYPE html><body>" + html, TStandIn::Always,
                               {{"Content-Type", "text/html; charset=utf-8"}});
        return row;
    }

    void RunInPage(const QString& script) const { Page().Browser().Pane().ExecJS(script); }

    TRowHandles Called;
};

} // namespace

TEST_F(Pane, ShowsTheNewestClickAndOurOwnPageForOneThatIsGone)
{
    const TRowHandle slow = DeliverOne({{"platform", mpEbay}});
    Program.StandIn.Stall("/ebay/");
    const TRowHandle gone = ChangedOffer(mpMobile);
    Program.StandIn.Control("listing", {{"intid", gone->CarsData.IntID}, {"remove", true}});
    const TRowHandle refused = OfferWithPage(mpAutoScout24, "Forbidden here", 403);

    ClickRow(slow);
    ClickRow(gone);
    EXPECT_TRUE(PaneShows("Gecachte Ansicht") && PaneShows(gone->CarsData.URL));
    ClickRow(refused);
    EXPECT_TRUE(PaneShows("Forbidden here"));

    Main().resize(1250, 800);
    ClickRow(gone);
    EXPECT_TRUE(Page().Browser().isHidden() && Page().Browser().Row() == refused);
}

TEST_F(Pane, ATelephoneLinkCallsThePanesOwnOfferAndOnlyWithAPlainNumber)
{
    const TRowHandle shown =
        OfferWithPage(mpEbay, "<a id=bad href='tel:*21*0900'></a><a id=good href='doapp-tel:0221-4710'>");
    const TRowHandle other = DeliverOne();
    ClickRow(shown);
    ASSERT_TRUE(PaneShows("doapp-tel"));
    Cars().SelectNode(other);

    int links = 0;
    QObject::connect(&Page().Browser().Pane(), &TDUVUzozivr::OnBeforeLoad, [&] { ++links; });
    RunInPage("window.open('doapp-nloaded:0900123'); bad.click()");
    ASSERT_TRUE(WaitUntil([&] { return links == 1; }));
    RunInPage("good.click()");
    ASSERT_TRUE(WaitUntil([&] { return links == 2; }));
    EXPECT_TRUE(Called == TRowHandles{shown});
    EXPECT_EQ(shown->CarsData.Telephone, QStringList{"492214710"});
}

TEST_F(Pane, TheButtonOfOurOwnPageCalls)
{
    const TRowHandle row = DeliverOne({{"platform", mpMobile}, {"telephone1", "492214710"}});
    ClickRow(row);
    ASSERT_TRUE(PaneShows(R"(tel:492214710">Anrufen: +49 (0)2214710)"));
    RunInPage("document.getElementById('call').click()");
    EXPECT_TRUE(WaitUntil([&] { return Called.contains(row); }));
}

TEST_F(Pane, KleinanzeigenTellsTheNumberOrAsksForALogin)
{
    const TRowHandle row = ChangedOffer(mpKleinanzeigen);
    ClickRow(row);
    ASSERT_TRUE(WaitUntil([&] { return !row->CarsData.Telephone.isEmpty(); }));
    EXPECT_EQ(row->CarsData.Telephone, QStringList{"493023125" + row->CarsData.GetPlatformIntID().right(3)});
    EXPECT_TRUE(Called.isEmpty());

    Program.StandIn.Control("marketplaces", {{"signedin", false}});
    ClickRow(ChangedOffer(mpKleinanzeigen));
    EXPECT_TRUE(AnswerMessageBox().contains("loggen Sie sich"));
    Parts().Links.Follow(Page().Browser(), "doapp-nologin:");
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
}

TEST_F(Pane, AGalleryHandsItsLargePicturesOver)
{
    QString pictures;
    QObject::connect(&Parts().Links, &TPaneLinks::PicturesRequested, [&](const QString& list) { pictures = list; });
    ClickRow(DeliverOne({{"platform", mpAutoScout24}, {"haschanged", "1"}, {"picurl", "/a/120x90.jpg"}}));
    ASSERT_TRUE(PaneShows("image-gallery-slides"));
    RunInPage("document.querySelector('img').click()");
    ASSERT_TRUE(WaitUntil([&] { return !pictures.isEmpty(); }));
    EXPECT_EQ(QByteArray::fromBase64(pictures.toLatin1()), R"(["/a/1280x960.jpg"])");
}

TEST_F(Pane, AFreshMobileOfferOpensInTheBrowserThroughTheProxy)
{
    const TRowHandle row = DeliverOne({{"platform", mpMobile}});
    ChooseFromRowMenu(row, {"Fahrzeugdetails anzeigen"});
    const QString address = Program.Platform.Desktop().Links.value(0);
    ASSERT_TRUE(address.contains("cmd=PROXY"));

    Page().Browser().Pane().LoadURL(address);
    EXPECT_TRUE(PaneShows("rbt-top-dealer-info"));
}
