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
        Folder.Write("Deutsch.lng",
                     "[msg]\n1000=Grüße von VUR Rido\\nan %s\n[hints]\n7=Tipp\n[Form]\n1=Eins\n2=Zwei\n");
        Folder.Write("English.lng", "[hints]\n7=Hint\n[form]\n1=One\n2=Two\n");
    }

    TTempFolder Folder;
};

TEST_F(Translation, FillsInLineBreaksNamesAndArguments)
{
    TTranslationHandling translation(Folder.Path(), "Unknown", {"Autoblick", "Autoblick Pro"});
    EXPECT_EQ(translation.GetMSG(Msg::PleaseWait, {"Eva"}), "Grüße von Autoblick\nan Eva");
    EXPECT_EQ(translation.Languages(), (QStringList{"Deutsch", "English"}));
    EXPECT_FALSE(translation.SetLanguage("./English"));
    EXPECT_EQ(translation.Language(), "Deutsch");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(translation.Text("form", "3"), ""), "[form] 3");
}

TEST(Failures, AreSaidInTheDealersLanguageWhereTheProgramHasWordsForTheirCause)
{
    const TTempFolder folder;
    TLiteDB holder(folder.Path("vur.vdb"), TLiteDB::TOpenMode::CreateUTF16);
    ASSERT_GE(holder.Exec("CREATE TABLE t (a)"), 0);
    ASSERT_GE(holder.Exec("BEGIN IMMEDIATE"), 0);
    TLiteDB locked(folder.Path("vur.vdb"), TLiteDB::TOpenMode::Existing, 0ms);
    ASSERT_LT(locked.Exec("INSERT INTO t VALUES (1)"), 0);
    TLiteDB full(folder.Path("small.vdb"), TLiteDB::TOpenMode::CreateUTF16);
    ASSERT_GE(full.Exec("CREATE TABLE t (a)"), 0);
    ASSERT_GE(full.Exec("PRAGMA max_page_count = 2"), 0);
    ASSERT_LT(full.Exec("INSERT INTO t VALUES (zeroblob(10000))"), 0);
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
    for (const auto& [failure, german, english] : cases) {
        translation.SetLanguage("Deutsch");
        EXPECT_EQ(translation.GetFailure(failure), german);
        translation.SetLanguage("English");
        EXPECT_EQ(translation.GetFailure(failure), english);
    }
}

TEST_F(Translation, BoundControlsAndStandardButtonsFollowTheLanguage)
{
    TTranslationHandling translation(Folder.Path());
    QGroupBox group;
    QComboBox box;
    {
        const TFormTexts texts = TranslateForm(translation, "form");
        texts.BindToolTip(THint{7}, texts.BindText("1", &group));
        texts.BindItems({"1", "2"}, &box);
        delete texts.BindText("2", new QLabel);
    }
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
    Folder.Write("English.lng", "[hints]\n7=\n");
    TTranslationHandling translation(Folder.Path());
    const TFormTexts texts = TranslateForm(translation, "form");
    {
        QLabel missing;
        missing.setToolTip("Before");
        EXPECT_NONFATAL_FAILURE(texts.BindToolTip(THint{8}, &missing), "[hints] 8");
        EXPECT_EQ(missing.toolTip(), "Before");
    }
    QLabel label;
    texts.BindToolTip(THint{7}, &label);
    EXPECT_EQ(label.toolTip(), "Tipp");

    ASSERT_TRUE(translation.SetLanguage("English"));
    EXPECT_EQ(label.toolTip(), "Tipp");
}

} // namespace
