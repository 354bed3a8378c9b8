#include "support/program/dealer_test.h"
#include "ui/task_dialog.h"

namespace {

using Road = TDealerTest;

} // namespace

TEST_F(Road, AnOfferArrivesIsOpenedAndIsThereAgainAfterARestart)
{
    AddSearch(OpenSearch(sePKW));
    Launch();
    const TRowHandle row = DeliverOne({{"platform", "1"}, {"carlabel", "Ford Focus Turnier"}});
    OpenPage("Fahrzeuge", "PKWs");
    ClickRow(row);
    EXPECT_TRUE(PaneShows("Ford Focus Turnier"));
    ChooseFromButton({"Ansicht: VUR", "Tabelle"});
    EXPECT_EQ(Cars().ViewMode(), vmVURTable);
    ChooseFromRowMenu(row, {"Ansicht", "VUR"});
    EXPECT_EQ(Cars().ViewMode(), vmVUR);
    SaveScreenshot(&Main(), "road");

    Main().close();
    ClickButton(WaitForWindow<TTaskDialog>(), "Speichern und beenden");
    EXPECT_EQ(Program.WaitForExit(), 0);
    Launch();
    EXPECT_EQ(Cars().Count(), 1);
}
