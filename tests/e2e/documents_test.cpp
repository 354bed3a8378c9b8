#include "documents/dat/dat_window.h"
#include "documents/expose/expose_window.h"
#include "documents/purchase/report_window.h"
#include "support/documents/readers.h"
#include "support/program/dealer_test.h"

namespace {

using Documents = TDealerTest;

TEST_F(Documents, OpenFromTheMenuOfALiveOffer)
{
    AddSearch(OpenSearch(sePKW));
    Launch();
    const TRowHandle ford = DeliverOne({{"platform", "1"}, {"carlabel", "Ford Focus Turnier"}});
    const TRowHandle opel = DeliverOne({{"platform", "2"}, {"carlabel", "Opel Corsa"}});
    OpenPage("Fahrzeuge", "PKWs");

    ChooseFromRowMenu(ford, {"Kaufbestätigung senden"});
    auto* report = WaitForWindow<TReport>();
    const auto isReady = [report] { return FindButton(report, "PDF Erstellen")->isEnabled(); };
    ASSERT_TRUE(WaitUntil(isReady));
    ClickButton(report, "PDF Erstellen");
    AnswerFileDialog(Program.Folder.Path("ford.pdf"));
    ASSERT_TRUE(WaitUntil(isReady));
    const QString text = PdfText(Program.Folder.Path("ford.pdf"));
    const QString seller = Program.StandIn.Control("listing", {{"intid", ford->CarsData.IntID}})["seller"].toString();
    EXPECT_TRUE(text.contains("Ford Focus Turnier") && !seller.isEmpty() && text.contains(seller)) << qPrintable(text);
    ClickButton(report, "Schließen");

    ChooseFromRowMenu(opel, {"DAT-Gebrauchtfahrzeugwert"});
    EXPECT_TRUE(WaitUntil([this] { return !Program.StandIn.Received("make=650").empty(); }));
    WaitForWindow<TDAT>()->close();

    // There is one exposé at a time; it outlasts its row, and does not hold up the end of the program.
    ChooseFromRowMenu(ford, {"Exposé erstellen"});
    const QPointer expose = WaitForWindow<TExpose>();
    expose->hide();
    Cars().DeleteNode(ford);
    ChooseFromRowMenu(opel, {"Exposé erstellen"});
    EXPECT_EQ(WaitForWindow<TExpose>(), expose);
    EXPECT_EQ(FindWidget<QLineEdit>(expose, "vehicle")->text(), "Ford Focus Turnier");
    Quit();
    EXPECT_FALSE(expose);
}

} // namespace
