#include "mainwindow/pages/inventory_page.h"
#include "masks/search_mask.h"
#include "masks/vur_color_select.h"
#include "support/program/dealer_test.h"
#include "support/stored/stored.h"
#include "ui/vur_check_combo_box.h"
#include "ui/vur_month_picker.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

/// In Köln.
QJsonObject Golf(int price, const QString& title = "VW Golf 1.4 TSI")
{
    return {{"manufacturer", "VW"}, {"carlabel", title}, {"price", price},
            {"platform", "2"},      {"lat", "50.9"},     {"lon", "7"}};
}

class Inventory : public TDealerTest
{
protected:
    // The answer carries the ID given to each car in the order of the wishes, so stock[1] belongs
    // to the second car asked for.
    QJsonArray Stock(const QJsonArray& wishes)
    {
        return Program.StandIn.Control("inventory", {{"items", wishes}})["items"].toArray();
    }

    template <class TControl = QComboBox>
    TControl& Field(const QString& name) const
    {
        return *FindWidget<TControl>(&Page<TInventoryPage>(), name);
    }

    void Press(const QString& button) const { ClickButton(&Page<TInventoryPage>(), button); }
    bool Shows(const QString& text) const { return VisibleTexts(&Page<TInventoryPage>()).contains(text); }

    // The form must be showing, as the search is started from here. It first waits for the line
    // with the result and then compares the number, so a wrong count fails at once and does not
    // use up the waiting time.
    [[nodiscard]] bool Finds(int count) const
    {
        Press("startsearch");
        return WaitUntil([this] { return Shows("Gefundene Fahrzeuge"); }) &&
               Shows("Gefundene Fahrzeuge: " + QString::number(count));
    }

    QStringList Prices() const
    {
        QStringList prices;
        for (const TRowHandle& row : Page().ActiveList().Rows())
            prices << row->CarsData.Costs;
        return prices;
    }
};

} // namespace

TEST_F(Inventory, FindsSortsShowsAndParks)
{
    // 2.8 degrees further south, which is about 310 km and far outside the radius of 50 km.
    QJsonObject far = Golf(7000);
    far["lat"] = "48.1";
    // Three of the six match: 9500, 12000 and 800. The upper price is inclusive, so 12000 stays
    // and 12001 drops out; the Polo is another model, and the last car is too far away.
    const QJsonArray stock = Stock({Golf(9500), Golf(12000), Golf(800), Golf(12001), Golf(900, "VW Polo 1.2"), far});
    ASSERT_TRUE(DB().Seen.AddIntID(stock[1]["intid"].toString(), sePKW));
    Launch();
    OpenPage("Bestand");
    Field("make").setCurrentText("VW");
    Field<TVURCheckComboBox>("model").SetText("Golf");
    Field("coststo").setCurrentText("12000");
    Field("radius").setCurrentText("50 km");
    // A radius needs a place to measure from, so without a postal code the search must ask for
    // one.
    Press("startsearch");
    EXPECT_TRUE(AnswerMessageBox().contains("Postleitzahl"));
    QTest::keyClicks(&Field<QLineEdit>("postalcode"), "50667");
    ASSERT_TRUE(Finds(3));

    Press("showresults");
    // Sorted as numbers; sorted as text, 12000 would come first.
    EXPECT_EQ(Prices(), (QStringList{"800", "9500", "12000"}));
    for (const TRowHandle& row : Page().ActiveList().Rows())
        EXPECT_TRUE(row->CarsData.Distance > 0 && row->CarsData.Distance < 50) << "From the dealer's postal code";
    ChooseFromButton({"Sortierung: Preis (Auf)", "Preis - Absteigend"});
    // Leaving the page and coming back must keep both the results and the chosen order.
    OpenPage("Fahrzeuge");
    OpenPage("Bestand");
    EXPECT_TRUE(Shows("Sortierung: Preis (Ab)"));
    const TRowHandles rows = Page().ActiveList().Rows();
    // In descending order the first row is the car for 12000, whose ID was entered in the database
    // before the launch.
    EXPECT_TRUE(rows[0]->CarsData.IsParked) << "The database knows it";

    ClickRow(rows[2]);
    EXPECT_TRUE(PaneShows("VW Golf 1.4 TSI"));
    ClickRow(rows[1], TCardArea::Park);
    // The middle row is the car for 9500, which is stock[0].
    const TRowHandle parked = DM().Lists.Parking(sePKW).FindNodeByIntID(stock[0]["intid"].toString());
    ASSERT_TRUE(parked);
    EXPECT_TRUE(rows[1]->CarsData.IsParked && parked->CarsData.ID > 0);

    Press("Ändern");
    EXPECT_EQ(Field("make").currentText(), "VW");
    EXPECT_EQ(Field("sorting").currentText(), "Preis") << "As the results are sorted";
    for (const char* failure : {"error", "no-data"}) {
        // The request itself succeeds with status 200 and the failure is in the body. The answer
        // holds for one request, so each round sets its own.
        Program.StandIn.Answer("/search", 200, failure, 1);
        EXPECT_TRUE(Finds(0));
        EXPECT_EQ(Program.StandIn.Received("/search").back().Body.count(R"("order":1)"), 1) << "Where the box has it";
        EXPECT_FALSE(Field<QWidget>("showresults").isVisible());
        Press("Ändern");
    }
    Press("Neue Suche");
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_EQ(Field("make").currentIndex(), 0);
    EXPECT_EQ(Field("sorting").currentText(), "Datum");
}

// As in the search masks, Enter in a list that drops down only chooses; elsewhere on the form it starts the search.
TEST_F(Inventory, EnterInAnOpenListChoosesAndElsewhereSearches)
{
    Launch();
    OpenPage("Bestand");
    QComboBox& make = Field("make");
    const QWidget& start = Field<QWidget>("startsearch");
    make.setFocus();
    make.showPopup();
    // The keys go to the open list and not to the box, as they do when a dealer types while it is
    // down.
    QTest::keyClicks(make.view(), "BMW");
    QTest::keyClick(make.view(), Qt::Key_Return);
    EXPECT_EQ(make.currentText(), "BMW");
    EXPECT_FALSE(make.view()->isVisible());
    EXPECT_TRUE(start.isVisible()) << "Still the form";

    auto& model = Field<TVURCheckComboBox>("model");
    model.showPopup();
    QTest::keyClick(model.view(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(start.isVisible());
    model.hidePopup();
    QTest::keyClick(&model, Qt::Key_Enter, Qt::KeypadModifier);
    // The start button belongs to the form, so its vanishing shows that the search has begun.
    EXPECT_FALSE(start.isVisible());
    ASSERT_TRUE(WaitUntil([this] { return !Program.StandIn.Received("/search").empty(); }));
    EXPECT_TRUE(Program.StandIn.Received("/search")[0].Body.contains("BMW"));
}

TEST_F(Inventory, StartsFromAnOfferOrASavedSearchAndDropsTheSearchBefore)
{
    Stock({Golf(500), Golf(600)});
    AddSearch(OpenSearch(sePKW));
    Launch();
    OpenPage("Fahrzeuge");
    const TRowHandle row = DeliverOne(Golf(12000));

    OpenPage("Bestand");
    Field("make").setCurrentText("VW");
    // Keeps the first search unanswered, so that the offer below takes over the form while it is
    // still running.
    Program.StandIn.Stall("/search", 1);
    Press("startsearch");
    ASSERT_TRUE(WaitUntil([this] { return !Program.StandIn.Received("/search").empty(); }));
    EXPECT_FALSE(FindButton(&Main(), "Neue Suche")->isEnabled());

    OpenPage("Fahrzeuge");
    ChooseFromRowMenu(row, {"In Bestandssuche suchen"});
    // Lets the late answer through after the new search has been filled in, which it must not
    // disturb.
    Program.StandIn.Resume();
    // The lower price is 90 percent of the offer's: 12000 gives 10800. The stocked cars for 500
    // and 600 fall below it, which leaves one result.
    EXPECT_EQ(Field("costsfrom").currentText(), "10800");
    EXPECT_EQ(Field("sorting").currentText(), "Preis");
    EXPECT_TRUE(Finds(1)) << "The offer itself";

    OpenPage("Suchfilter");
    const TRowHandles searches = DM().Lists.Masks(sePKW).Rows();
    const auto forAllMakes = [](const TRowHandle& search) { return search->SearchesData.CarLabel == AllMakes; };
    const QString needsMake = "Ihr Suchfilter konnte nicht komplett übernommen werden.\r\n"
                              "In der Bestandssuche ist die Angabe einer Marke zwingend erforderlich.";
    ChooseFromRowMenu(*std::ranges::find_if(searches, forAllMakes), {"In Parallelsuche Suchen"});
    EXPECT_EQ(AnswerMessageBox(), needsMake);
    EXPECT_TRUE(Shows("Schritt 1"));
    // The 10800 from the offer must be gone, even though this search could not be taken over
    // completely.
    EXPECT_EQ(Field("costsfrom").currentText(), AnyValue);

    DM().Parts.Settings.Set(&TProperties::SelectedLanguage, "English");
    OpenPage("Saved searches");
    ChooseFromRowMenu(*std::ranges::find_if(searches, forAllMakes), {"Search the inventory"});
    EXPECT_EQ(AnswerMessageBox(), needsMake) << "The same in every language";
}

TEST_F(Inventory, AnOfferOfAnyCategoryBecomesASavedSearch)
{
    for (const TSearchEntryType type : VehicleCategories)
        AddSearch(OpenSearch(type));
    Launch();
    for (const TSearchEntryType type : VehicleCategories) {
        Parts().Menu.Open(pgCars, type);
        const TRowHandle row = DeliverOne({{"price", "8000"}}, type);
        ChooseFromRowMenu(row, {"Suchfilter aus Inserat"});
        auto* mask = WaitForWindow<TSearchMask>();
        FindWidget<QCheckBox>(mask, "highlight")->setChecked(true);
        ClickButton(mask, "Speichern");

        const TSearchEntry search = Page<TListPage>().ActiveList().Rows().last()->SearchesData;
        // The upper price is 120 percent of the offer's: 8000 gives 9600.
        EXPECT_TRUE(search.Type == type && search.CostsTo == "9600") << type;
        EXPECT_EQ(search.HighlightColor, TVURColorSelect::DefaultColor) << "What the mask showed";
        // Read from the database and not from the list: the new search is stored as inactive for
        // sePKW and as active for the other categories.
        EXPECT_EQ(StoredSearch(DB(), type, search.ID)->IsActive, type != sePKW);
    }
}
