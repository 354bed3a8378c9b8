/*
 * Opens the documents of a vehicle from its row's menu and reads what they produce: the text of a
 * PDF, the lines of an export, the request sent for a valuation. Windows are held by QPointer
 * where the test has to see them destroyed and not merely hidden. The first test works on live
 * cars, the second on parked motorbikes, whose export depends on which rows are selected or
 * highlighted.
 */
#include "document_steps.h"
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

    // Each document is of the vehicle asked for, and keeps the main window from asking for another one meanwhile.
    for (const auto& [row, label] : {std::pair(ford, "Ford Focus Turnier"), {opel, "Opel Corsa"}}) {
        ChooseFromRowMenu(row, {"Kaufbestätigung senden"});
        const QPointer report = WaitForWindow<TReport>();
        EXPECT_EQ(QApplication::activeModalWidget(), report);
        // Named by the vehicle's id, so that the second pass cannot read the PDF of the first.
        const QString path = Program.Folder.Path(row->CarsData.IntID + ".pdf");
        SavePdf(report, path);
        const QString text = PdfText(path);
        const QString seller =
            Program.StandIn.Control("listing", {{"intid", row->CarsData.IntID}})["seller"].toString();
        // An empty seller is ruled out separately, since every text contains the empty string.
        EXPECT_TRUE(text.contains(label) && !seller.isEmpty() && text.contains(seller)) << qPrintable(text);
        ClickButton(report, "Schließen");
        EXPECT_TRUE(WaitUntil([&report] { return !report; }));

        ChooseFromRowMenu(row, {"Exposé erstellen"});
        const QPointer expose = WaitForWindow<TExpose>();
        EXPECT_EQ(QApplication::activeModalWidget(), expose);
        EXPECT_EQ(FindWidget<QLineEdit>(expose, "vehicle")->text(), label);
        expose->reject();
        AnswerMessageBox(QMessageBox::Yes);
        EXPECT_TRUE(WaitUntil([&expose] { return !expose; }));
    }

    ChooseFromRowMenu(opel, {"DAT-Gebrauchtfahrzeugwert"});
    EXPECT_TRUE(WaitUntil([this] { return !Program.StandIn.Received("make=650").empty(); }));
    WaitForWindow<TDAT>()->close();

    // The exposé outlasts its row, and does not hold up the end of the program.
    ChooseFromRowMenu(ford, {"Exposé erstellen"});
    const QPointer expose = WaitForWindow<TExpose>();
    // The row goes while its exposé is open; the window has to keep the vehicle's data by itself.
    Cars().DeleteNode(ford);
    EXPECT_EQ(FindWidget<QLineEdit>(expose, "vehicle")->text(), "Ford Focus Turnier");
    Quit();
    EXPECT_FALSE(expose);
}

TEST_F(Documents, ExportTheSelectedTheHighlightedOrAllWatchedVehicles)
{
    AddSearch(OpenSearch(seBike));
    Launch();
    const TRowHandles live =
        Deliver({QJsonObject{{"carlabel", "Honda CB"}}, QJsonObject{{"carlabel", "Ducati Monster"}}}, seBike);
    Parts().Menu.Open(pgCars, seBike);
    for (const TRowHandle& row : live)
        ChooseFromRowMenu(row, {"Fahrzeug parken"});
    Parts().Menu.Open(pgParking, seBike);
    TVURDataList& watched = DM().Lists.Parking(seBike);
    ASSERT_EQ(watched.Count(), 2);
    // Highlights the Honda in the second row, while the menu is opened on the Ducati in the first.
    // The selected and the highlighted vehicle thus differ, and each choice has its own result.
    watched.UpdateOffer(watched.Rows()[1], [](TDataEntry& offer) { offer.HighlightVehicle = true; });

    for (const auto& [choice, wanted] :
         {std::pair("Selektiert", "DUCATI"), {"Markiert", "HONDA"}, {"Alle", "DUCATI HONDA"}}) {
        ChooseFromRowMenu(watched.Rows()[0], {"Exportieren", choice});
        const QString path = Program.Folder.Path("export.zip");
        ExportTo(path);

        QStringList makes;
        for (const QByteArray& entry : Unzip(path)) {
            // Gathers the fourth field, the make, from every line of every file in the archive, so
            // a vehicle too many shows up as well as a missing one.
            for (const QStringList& line : ReadCsv(entry))
                makes << line[3];
        }
        EXPECT_EQ(makes.join(u' '), wanted);
    }
}

} // namespace
