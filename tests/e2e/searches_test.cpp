/*
 * Works with searches as a user does, through menus, buttons and masks, and compares the list on
 * screen with what the database holds. A second theme is the window that asks for patience while
 * the feed takes a change: masks and the import may open only after it has gone. The helpers find
 * the window, time it on the test clock and save or cancel the masks. The last two tests run the
 * separate sample data program before, or instead of, a launch.
 */
#include "masks/search_import.h"
#include "masks/search_mask.h"
#include "support/program/dealer_test.h"
#include "support/stored/stored.h"
#include "ui/wait_form.h"

#include <QProcess>
#include <QProgressBar>
#include <QPushButton>

namespace {

class Searches : public TDealerTest
{
protected:
    TVURDataList& List(TSearchEntryType type) const { return DM().Lists.Masks(type); }
    // Read from the database on each call, so comparing it with List shows whether a change on
    // screen was also stored.
    TSearchEntries Stored(TSearchEntryType type) { return *DB().Searches.GetSearchEntries(type, false); }

    /// Waits for the window with its bar, while nothing else opens, and answers how long it stood.
    std::chrono::milliseconds Standing(const QString& screenshot = {})
    {
        auto* form = WaitForWindow<TWaitForm>();
        // The time is taken from the test clock, the same one the program runs on, and starts once
        // the window has been found.
        const std::chrono::milliseconds shown = Clock.Ticks();
        EXPECT_TRUE(VisibleTexts(form).contains(Parts().Translation().GetMSG(Msg::SearchesTaken)));
        EXPECT_TRUE(FindWidget<QProgressBar>(form)->isVisible());
        // Neither the mask nor the import may be open yet. A mask left over from an earlier step
        // would fail here too, so callers close theirs first.
        EXPECT_FALSE(VisibleWindow<TSearchMask>() || VisibleWindow<TSearchImport>());
        if (!screenshot.isEmpty())
            SaveScreenScreenshot(screenshot);
        EXPECT_TRUE(WaitUntil([] { return !VisibleWindow<TWaitForm>(); }));
        return Clock.Ticks() - shown;
    }

    // Changes a running program, so captions looked up afterwards must be in the new language.
    void UseLanguageAndSkin(const QString& language, TSkin skin)
    {
        DM().Parts.Settings.Set(&TProperties::SelectedLanguage, language);
        DM().Parts.Settings.Set(&TProperties::SelectedSkin, skin);
    }

    static void SaveAs(const QString& name)
    {
        auto* mask = WaitForWindow<TSearchMask>();
        auto* field = FindWidget<QLineEdit>(mask, "name");
        // Replaces the name already in the field, which lets the helper serve new searches and
        // edited ones alike.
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
    // Looks the search up again on each call, so it shows the state after the latest step.
    const auto stored = [&] { return StoredSearch(DB(), seBike, row->ID()).value(); };
    ChooseFromRowMenu(row, {"Bearbeiten"});
    SaveAs("Renamed");
    EXPECT_TRUE(row->SearchesData.Name == "Renamed" && stored().Name == "Renamed");

    ClickRow(row, TCardArea::Active);
    EXPECT_FALSE(row->SearchesData.IsActive || stored().IsActive);
    ChooseFromRowMenu(row, {"Direkt-Anruf", "Alle Aktivieren"});
    // The command was chosen on one row but has to reach both motorcycle searches.
    EXPECT_TRUE(std::ranges::all_of(Stored(seBike), &TSearchEntry::DoDirectCall));

    // Answering No must leave both searches in place, and Yes removes one of the two. The row's
    // handle turns null with it.
    ClickButton(&Page<TPage>(), "Löschen");
    AnswerMessageBox(QMessageBox::No);
    ClickButton(&Page<TPage>(), "Löschen");
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(!row && Stored(seBike).size() == 1);
    ClickButton(&Page<TPage>(), "Alle Löschen");
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(List(seBike).Count() == 0 && Stored(seBike).isEmpty());
    // Deleting all motorcycle searches leaves the car search, which was there from the start,
    // untouched.
    EXPECT_EQ(Stored(sePKW).size(), 1);
}

TEST_F(Searches, ACopyIsStoredOnlyWhenItIsSaved)
{
    Launch();
    OpenPage("Suchfilter");
    ChooseFromRowMenu(List(sePKW).Rows().first(), {"Neu (Auswahl als Vorlage)"});
    // Escape discards the copy, so the one stored search remains the only one.
    QTest::keyClick(WaitForWindow<TSearchMask>(), Qt::Key_Escape);
    EXPECT_EQ(Stored(sePKW).size(), 1);

    ChooseFromRowMenu(List(sePKW).Rows().first(), {"Neu (Auswahl als Vorlage)"});
    ClickButton(WaitForWindow<TSearchMask>(), "Speichern");
    EXPECT_EQ(List(sePKW).Count(), 2);
    EXPECT_EQ(std::ranges::count(Stored(sePKW), "KOPIE", &TSearchEntry::Name), 1);

    DM().Parts.Settings.Set(&TProperties::SelectedLanguage, "English");
    ChooseFromRowMenu(List(sePKW).Rows().first(), {"New (from the selected one)"});
    // Finds the button by its being the default one, which works without knowing its English
    // caption.
    const QList<QPushButton*> buttons = WaitForWindow<TSearchMask>()->findChildren<QPushButton*>();
    Click(*std::ranges::find_if(buttons, &QPushButton::isDefault));
    // The copy is named KOPIE in English too, so the count rises from 1 to 2.
    EXPECT_EQ(std::ranges::count(Stored(sePKW), "KOPIE", &TSearchEntry::Name), 2);
}

TEST_F(Searches, TheFeedTakesEachChangeWhileThePleaseWaitWindowStands)
{
    Launch();
    // Each round has to end with this, as Standing accepts no open mask in the next one.
    const auto cancelMask = [] { QTest::keyClick(WaitForWindow<TSearchMask>(), Qt::Key_Escape); };

    OpenPage("Suchfilter");
    for (const char* category : {"PKW", "Anhänger", "Transporter u. LKW bis 7,5t", "LKW", "Auflieger",
                                 "Sattelzugmaschine", "Wohnwagen", "Motorrad"}) {
        ChooseFromButton({"Neu", category});
        EXPECT_GE(Standing(), 150ms) << category;
        cancelMask();
    }
    for (const char* command : {"Neu (Auswahl als Vorlage)", "Bearbeiten"}) {
        ChooseFromRowMenu(List(sePKW).Rows().first(), {command});
        EXPECT_GE(Standing(), 150ms) << command;
        cancelMask();
    }
    ClickButton(&Page<TPage>(), "Importieren");
    // Even an import that is given up is followed by the window, and it adds no search.
    WaitForWindow<TSearchImport>()->reject();
    EXPECT_GE(Standing(), 150ms);
    EXPECT_EQ(Stored(sePKW).size(), 1);

    const std::tuple<const char*, TSkin, const char*> languages[] = {
        {"Deutsch", skSterling, "Alle Löschen"},
        {"English", skDark, "Delete all"},
    };
    // The second round finds the list already emptied by the first, and the window must still
    // stand for a full second.
    for (const auto& [language, skin, deleteAll] : languages) {
        UseLanguageAndSkin(language, skin);
        ClickButton(&Page<TPage>(), deleteAll);
        AnswerMessageBox(QMessageBox::Yes);
        // Also when the list was empty already.
        EXPECT_GE(Standing(QString("searches-taken-") + language), 1000ms);
        EXPECT_TRUE(List(sePKW).Count() == 0 && Stored(sePKW).isEmpty());
    }
}

TEST_F(Searches, AnOfferBecomesASearchOnlyAfterThePleaseWaitWindowStood)
{
    AddSearch(OpenSearch(sePKW));
    Launch();
    const TRowHandle row = DeliverOne({{"price", "15000"}});
    const qsizetype searches = List(sePKW).Count();
    const std::tuple<const char*, TSkin, const char*> languages[] = {
        {"Deutsch", skSterling, "Suchfilter aus Inserat"},
        {"English", skDark, "Saved search from this offer"},
    };
    for (const auto& [language, skin, command] : languages) {
        UseLanguageAndSkin(language, skin);
        // Opens the page by its constant, since the captions change with the language.
        Parts().Menu.Open(pgCars, sePKW);
        ChooseFromRowMenu(row, {command});
        EXPECT_GE(Standing(QString("search-from-offer-") + language), 150ms) << language;
        auto* mask = WaitForWindow<TSearchMask>();
        // The mask proposes a lower limit of a tenth below the price: 15000 less 1500 is 13500.
        EXPECT_EQ(FindWidget<QComboBox>(mask, "costsfrom")->currentText(), "13500");
        QTest::keyClick(mask, Qt::Key_Escape);
        EXPECT_EQ(List(sePKW).Count(), searches) << "As before";
    }
}

TEST_F(Searches, OfTheSampleDataAreNeverMadeBesideABackup)
{
    // The backup is for the rescue to bring back.
    QFile::remove(Program.Folder.Path("vur.vdb"));
    Program.Folder.Write("backup/backup2.vdb", "");
    ASSERT_EQ(QProcess::execute(Program.Folders().ProgramFile("sampledata"), {Program.Folder.Path()}), 0);
    EXPECT_FALSE(QFile::exists(Program.Folder.Path("vur.vdb")));
}

TEST_F(Searches, OfTheSampleDataBringOffers)
{
    ASSERT_EQ(QProcess::execute(Program.Folders().ProgramFile("sampledata"), {Program.Folder.Path()}), 0);
    // Raises the rate to about 33 offers a second, so that each category receives one within the
    // wait.
    Program.StandIn.Control("rate", {{"perminute", 2000}});
    Launch();
    for (const TSearchEntryType type : VehicleCategories)
        EXPECT_TRUE(WaitUntil([&] { return Cars(type).Count() > 0; })) << type;
}
