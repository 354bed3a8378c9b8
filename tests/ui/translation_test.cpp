#include "support/widgets/widgets.h"
#include "ui/form_texts.h"
#include "ui/gui_utils.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest-spi.h>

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
