/*
 * Tests how texts reach the user: looked up by section and key, bound to controls, or chosen for a
 * failure. The fixture writes two small language files into a temporary folder, so the lookup and
 * binding tests know each text exactly, while the failure tests use TTestTranslation instead.
 * Several tests switch the language on a living translation object and expect later lookups and
 * already bound controls to follow. A missing text is expected to report a test failure of its
 * own, which the tests catch with EXPECT_NONFATAL_FAILURE.
 */
#include "base/lite_db.h"
#include "support/widgets/widgets.h"
#include "ui/form_texts.h"
#include "ui/gui_utils.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest-spi.h>
#include <sqlite3.h>

namespace {

struct Translation : testing::Test
{
    Translation()
    {
        // The section is written "[Form]" here but asked for as "form", so the lookup has to
        // disregard its case.
        Folder.Write("Deutsch.lng",
                     "[msg]\n1000=Grüße von VUR Rido\\nan %s\n[hints]\n7=Tipp\n[Form]\n1=Eins\n2=Zwei\n");
        Folder.Write("English.lng", "[hints]\n7=Hint\n[form]\n1=One\n2=Two\n");
    }

    TTempFolder Folder;
};

TEST_F(Translation, FillsInLineBreaksNamesAndArguments)
{
    // No file is called "Unknown", so Deutsch is used, as the checks below show. The names passed
    // here replace the "VUR Rido" of the text, "\n" in the file becomes a line break, and %s takes
    // "Eva".
    TTranslationHandling translation(Folder.Path(), "Unknown", {"Autoblick", "Autoblick Pro"});
    EXPECT_EQ(translation.GetMSG(Msg::PleaseWait, {"Eva"}), "Grüße von Autoblick\nan Eva");
    EXPECT_EQ(translation.Languages(), (QStringList{"Deutsch", "English"}));
    // As a path, "./English" would lead to an existing file, but it is not among Languages(). It
    // has to be refused and the current language kept.
    EXPECT_FALSE(translation.SetLanguage("./English"));
    EXPECT_EQ(translation.Language(), "Deutsch");
    // The macro wants exactly one failure containing "[form] 3". The lookup must therefore report
    // the gap and still return an empty text, or the inner comparison would add a second failure.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(translation.Text("form", "3"), ""), "[form] 3");
}

TEST(Failures, AreSaidInTheDealersLanguageWhereTheProgramHasWordsForTheirCause)
{
    const TTempFolder folder;
    TLiteDB holder(folder.Path("vur.vdb"), TLiteDB::TOpenMode::CreateUTF16);
    ASSERT_GE(holder.Exec("CREATE TABLE t (a)"), 0);
    // BEGIN IMMEDIATE takes the write lock at once and nothing commits it, so the insert through
    // the second connection fails for as long as holder lives.
    ASSERT_GE(holder.Exec("BEGIN IMMEDIATE"), 0);
    TLiteDB locked(folder.Path("vur.vdb"), TLiteDB::TOpenMode::Existing, 0ms);
    ASSERT_LT(locked.Exec("INSERT INTO t VALUES (1)"), 0);
    TLiteDB full(folder.Path("small.vdb"), TLiteDB::TOpenMode::CreateUTF16);
    ASSERT_GE(full.Exec("CREATE TABLE t (a)"), 0);
    // The schema and the table t already take up the two pages allowed, so a blob of 10000 bytes
    // finds no room and SQLite reports the database as full.
    ASSERT_GE(full.Exec("PRAGMA max_page_count = 2"), 0);
    ASSERT_LT(full.Exec("INSERT INTO t VALUES (zeroblob(10000))"), 0);
    // Built from the error number alone, so no disk has to be filled for this case.
    const TError saved = TError::OfSystem(folder.Path("saved/1.dat"), ENOSPC);

    TTestTranslation translation;
    const std::tuple<TError, QString, QString> cases[] = {
        {locked.LastFailure(), "Die Datenbank ist gesperrt", "database is locked"},
        {full.LastFailure(), "Die Datenbank oder der Datenträger ist voll", "database or disk is full"},
        {saved, folder.Path("saved/1.dat") + ": Kein Platz mehr auf dem Datenträger",
         folder.Path("saved/1.dat") + ": No space left on device"},
        // The engine's words that the program has none for stand as they are.
        {TError::OfEngine(SQLITE_MISMATCH, "datatype mismatch"), "datatype mismatch", "datatype mismatch"},
        {TError::OfSystem("config.ini", EFBIG), "config.ini: Datei zu groß", "config.ini: File too large"},
        {TError{"a folder is in the way"}, "a folder is in the way", "a folder is in the way"},
    };
    // The failures were made before a language was chosen. The same object must read differently
    // after each switch, so the wording is settled in GetFailure and not when the error arises.
    for (const auto& [failure, german, english] : cases) {
        translation.SetLanguage("Deutsch");
        EXPECT_EQ(translation.GetFailure(failure), german);
        translation.SetLanguage("English");
        EXPECT_EQ(translation.GetFailure(failure), english);
    }
}

TEST(Failures, TheProgramsOwnReasonsAreSaidInTheDealersLanguageAndInEnglishAsTheyWere)
{
    // All cases share one path, so the expected text is that path, a colon and the reason. The
    // cause selects the German words, while the English ones travel with the error.
    const auto about = [](TCause cause, const QString& english, const QStringList& arguments = {}) {
        return TError::OfProgram("backup/backup2.vdb", cause, english, arguments);
    };
    const std::pair<TError, QString> cases[] = {
        {about(TCause::NoFileToMove, "is no file, so nothing is moved to or from it"),
         "ist keine Datei, daher wird nichts dorthin oder von dort verschoben"},
        {about(TCause::NoFileToCopy, "is no file, so nothing is copied from it"),
         "ist keine Datei, daher wird nichts daraus kopiert"},
        {about(TCause::LinkNotRemoved, "a link that cannot be removed"),
         "eine Verknüpfung, die sich nicht entfernen lässt"},
        {about(TCause::NotRemoved, "cannot be removed"), "lässt sich nicht entfernen"},
        {about(TCause::PlanNotFollowed, "not followed, as it is none of this program's or names other files"),
         "nicht befolgt, da er nicht von diesem Programm stammt oder andere Dateien nennt"},
        {about(TCause::SecondNamesNotRemoved, "the second names it names cannot all be removed"),
         "die zweiten Namen, die er nennt, lassen sich nicht alle entfernen"},
        {about(TCause::MovesNotUndone, "the moves it names cannot all be undone now"),
         "die Umbenennungen, die er nennt, lassen sich jetzt nicht alle rückgängig machen"},
        {about(TCause::DatabaseMissing, "missing"), "fehlt"},
        {about(TCause::NoDatabase, "empty or no database"), "leer oder keine Datenbank"},
        {about(TCause::WithoutTables, "without the program's tables"), "ohne die Tabellen des Programms"},
        {about(TCause::Damaged, "damaged"), "beschädigt"},
        {about(TCause::JournalToPlayBack, "with a journal still to be played back"),
         "mit einem Journal, das noch nachgetragen werden muss"},
        {about(TCause::InUseByAnother, "in use by another program"), "von einem anderen Programm belegt"},
        {about(TCause::KeptForWork, "kept, since it holds searches or parked vehicles"),
         "aufbewahrt, da sie Suchen oder geparkte Fahrzeuge enthält"},
        // The file that a reason names within its words is said in either language.
        {about(TCause::KeptForWorkOverNone,
               "kept, since it holds searches or parked vehicles, and /data/vur.vdb holds none", {"/data/vur.vdb"}),
         "aufbewahrt, da sie Suchen oder geparkte Fahrzeuge enthält, und /data/vur.vdb enthält keine"},
    };
    TTestTranslation translation;
    for (const auto& [failure, german] : cases) {
        translation.SetLanguage("Deutsch");
        EXPECT_EQ(translation.GetFailure(failure), "backup/backup2.vdb: " + german);
        // About puts a further name in front and must not hide the cause: a missing database reads
        // "Backup: backup/backup2.vdb: fehlt".
        EXPECT_EQ(translation.GetFailure(failure.About("Backup")), "Backup: backup/backup2.vdb: " + german);
        translation.SetLanguage("English");
        // English is compared with the error's own message, so a translated English wording that
        // differs from the one in the code would fail.
        EXPECT_EQ(translation.GetFailure(failure), failure.Message);
    }
}

TEST_F(Translation, BoundControlsAndStandardButtonsFollowTheLanguage)
{
    TTranslationHandling translation(Folder.Path());
    QGroupBox group;
    QComboBox box;
    {
        // The form texts live only within this block. The bindings made through them have to
        // outlast it, since the language changes further down.
        const TFormTexts texts = TranslateForm(translation, "form");
        // BindText hands back the control it was given, which lets the tool tip be bound in the
        // same expression.
        texts.BindToolTip(THint{7}, texts.BindText("1", &group));
        texts.BindItems({"1", "2"}, &box);
        // This label is gone before the language changes. The switch must skip it, as setting its
        // text would touch freed memory.
        delete texts.BindText("2", new QLabel);
    }
    // Selects the second item, so the checks show that a switch renames the items in place: "Zwei"
    // becomes "Two", still selected, and the count stays 2 instead of growing to 4.
    box.setCurrentIndex(1);
    EXPECT_EQ(group.title() + group.toolTip() + box.currentText(), "EinsTippZwei");
    ClickButton(TGUIUtils::Confirm(&group, "?", [] {}), "Nein");

    ASSERT_TRUE(translation.SetLanguage("English"));
    EXPECT_EQ(group.title() + group.toolTip() + box.currentText(), "OneHintTwo");
    EXPECT_EQ(box.count(), 2);
    ClickButton(TGUIUtils::Confirm(&group, "?", [] {}), "No");
}

TEST_F(Translation, AHintWithoutTextLeavesTheToolTip)
{
    // Replaces the fixture's English file before the translation object reads the folder. Hint 7
    // now exists in English but is empty.
    Folder.Write("English.lng", "[hints]\n7=\n");
    TTranslationHandling translation(Folder.Path());
    const TFormTexts texts = TranslateForm(translation, "form");
    {
        QLabel missing;
        missing.setToolTip("Before");
        // Hint 8 stands in neither file. The gap is reported, and the tool tip set beforehand
        // stays instead of being cleared.
        EXPECT_NONFATAL_FAILURE(texts.BindToolTip(THint{8}, &missing), "[hints] 8");
        EXPECT_EQ(missing.toolTip(), "Before");
    }
    QLabel label;
    texts.BindToolTip(THint{7}, &label);
    EXPECT_EQ(label.toolTip(), "Tipp");

    // The empty English hint leaves the German tip in place. Unlike the missing hint 8, it must
    // not report a failure, as nothing here would catch one.
    ASSERT_TRUE(translation.SetLanguage("English"));
    EXPECT_EQ(label.toolTip(), "Tipp");
}

} // namespace
