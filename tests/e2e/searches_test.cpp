#include "masks/search_mask.h"
#include "support/program/dealer_test.h"
#include "support/stored/stored.h"

#include <QProcess>
#include <QPushButton>

namespace {

class Searches : public TDealerTest
{
protected:
    TVURDataList& List(TSearchEntryType type) const { return DM().Lists.Masks(type); }
    TSearchEntries Stored(TSearchEntryType type) { return *DB().Searches.GetSearchEntries(type, false); }

    static void SaveAs(const QString& name)
    {
        auto* mask = WaitForWindow<TSearchMask>();
        auto* field = FindWidget<QLineEdit>(mask, "name");
        field->selectAll();
        QTest::keyClicks(field, name);
        ClickButton(mask, "Speichern");
    }
};

} // namespace

TEST_F(Searches, AreMadeEditedSwitchedAndDeleted)
{
    Launch();
    OpenPage("Suchfilter", "Motorräder");
    EXPECT_FALSE(FindButton(&Main(), "Importieren")->isEnabled() || FindButton(&Main(), "Bearbeiten")->isEnabled());
    for (const char* name : {"First", "Second"}) {
        ChooseFromButton({"Neu", "Motorrad"});
        SaveAs(name);
    }
    DeliverOne({}, seBike);

    const TRowHandle row = List(seBike).Rows().first();
    const auto stored = [&] { return StoredSearch(DB(), seBike, row->ID()).value(); };
    ChooseFromRowMenu(row, {"Bearbeiten"});
    SaveAs("Renamed");
    EXPECT_TRUE(row->SearchesData.Name == "Renamed" && stored().Name == "Renamed");

    ClickRow(row, TCardArea::Active);
    EXPECT_FALSE(row->SearchesData.IsActive || stored().IsActive);
    ChooseFromRowMenu(row, {"Direkt-Anruf", "Alle Aktivieren"});
    EXPECT_TRUE(std::ranges::all_of(Stored(seBike), &TSearchEntry::DoDirectCall));

    ClickButton(&Page<TPage>(), "Löschen");
    AnswerMessageBox(QMessageBox::No);
    ClickButton(&Page<TPage>(), "Löschen");
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(!row && Stored(seBike).size() == 1);
    ClickButton(&Page<TPage>(), "Alle Löschen");
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(List(seBike).Count() == 0 && Stored(seBike).isEmpty());
    EXPECT_EQ(Stored(sePKW).size(), 1);
}

TEST_F(Searches, ACopyIsStoredOnlyWhenItIsSaved)
{
    Launch();
    OpenPage("Suchfilter");
    ChooseFromRowMenu(List(sePKW).Rows().first(), {"Neu (Auswahl als Vorlage)"});
    QTest::keyClick(WaitForWindow<TSearchMask>(), Qt::Key_Escape);
    EXPECT_EQ(Stored(sePKW).size(), 1);

    ChooseFromRowMenu(List(sePKW).Rows().first(), {"Neu (Auswahl als Vorlage)"});
    ClickButton(WaitForWindow<TSearchMask>(), "Speichern");
    EXPECT_EQ(List(sePKW).Count(), 2);
    EXPECT_EQ(std::ranges::count(Stored(sePKW), "KOPIE", &TSearchEntry::Name), 1);

    DM().Parts.Settings.Set(&TProperties::SelectedLanguage, "English");
    ChooseFromRowMenu(List(sePKW).Rows().first(), {"New (from the selected one)"});
    const QList<QPushButton*> buttons = WaitForWindow<TSearchMask>()->findChildren<QPushButton*>();
    Click(*std::ranges::find_if(buttons, &QPushButton::isDefault));
    EXPECT_EQ(std::ranges::count(Stored(sePKW), "KOPIE", &TSearchEntry::Name), 2);
}

TEST_F(Searches, OfTheSampleDataBringOffers)
{
    ASSERT_EQ(QProcess::execute(Program.Folders().ProgramFile("sampledata"), {Program.Folder.Path()}), 0);
    Program.StandIn.Control("rate", {{"perminute", 2000}});
    Launch();
    for (const TSearchEntryType type : VehicleCategories)
        EXPECT_TRUE(WaitUntil([&] { return Cars(type).Count() > 0; })) << type;
}
