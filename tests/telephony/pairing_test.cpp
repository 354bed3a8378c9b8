#include "telephony/dial_app/profile_dialogs.h"
#include "telephony/dial_app/remote_dial_dialog.h"
#include "telephony_fixture.h"
#include "ui/skins.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace {

class Pairing : public TTelephonyTest
{
protected:
    void Open() { Dialog = TVURRemoteDial::Show(&Parent, Parts); }

    /// Lets time pass until the condition holds.
    [[nodiscard]] bool Eventually(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            Clock.Advance(500ms);
            return condition();
        });
    }

    void DoubleClickThePhone()
    {
        auto* phones = FindWidget<QListWidget>(Dialog);
        ASSERT_TRUE(Eventually([&] { return phones->count() == 1; }));
        const QPoint line = phones->visualItemRect(phones->item(0)).center();
        QTest::mouseClick(phones->viewport(), Qt::LeftButton, {}, line);
        QTest::mouseDClick(phones->viewport(), Qt::LeftButton, {}, line);
    }

    int ListedProfiles() const { return FindWidget<QTreeWidget>(Dialog)->topLevelItemCount(); }

    static void Type(QWidget* dialog, const char* field, const QString& text)
    {
        QTest::keyClicks(FindWidget<QLineEdit>(dialog, field), text);
    }

    QWidget Parent;
    TVURRemoteDial* Dialog = nullptr;
};

TEST_F(Pairing, AFoundPhoneBecomesAProfile)
{
    Open();
    DoubleClickThePhone();
    SaveScreenshot(WaitForWindow<TAddVURDialProfile>(), "pairing_wait");
    ASSERT_TRUE(Eventually([&] { return ListedProfiles() == 1; }));
    SaveScreenshot(Dialog, "pairing");
    EXPECT_TRUE(StoredProfiles().isEmpty());
    ClickButton(Dialog, "Ok");
    EXPECT_TRUE(StoredProfiles() == QList{Phone()});
    EXPECT_EQ(StandIn.Control("phone").value("askedby").toString(), "dealer");
}

TEST_F(Pairing, APhoneMayRefuseOrDecline)
{
    Open();
    StandIn.Control("phone", {{"manner", "refusing"}});
    DoubleClickThePhone();
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::PairingFailed));

    StandIn.Control("phone", {{"manner", "declining"}});
    DoubleClickThePhone();
    auto* code = FindWidget<QLineEdit>(WaitForWindow<TAddVURDialProfile>(), "pePairingCode");
    ASSERT_TRUE(Eventually([&] { return code->isVisible(); }));
    EXPECT_EQ(code->text(), "");
}

TEST_F(Pairing, ACodeSavesOnlyAWholeProfileInAnOpenDialog)
{
    const auto wait = [&](const TVURRemoteDialProfile& draft) {
        auto* dialog = TAddVURDialProfile::Show(&Parent, Translation, Clock, draft, true,
                                                [](const TVURRemoteDialProfile&) { ADD_FAILURE() << "Saved"; });
        dialog->OnGotConCode("1234");
        return dialog;
    };
    wait(Phone())->close();
    TAddVURDialProfile* hostless = wait({.PhoneName = "Anna", .Port = "40400"});
    Clock.Advance(TAddVURDialProfile::ConCodePause);
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::ProfileIncomplete));
    EXPECT_TRUE(FindWidget<QLineEdit>(hostless, "peHost")->isVisible());
}

TEST_F(Pairing, ProfilesAreTypedEditedAndDeleted)
{
    Settings.Set(&TProperties::VURRemoteDialProfiles, {{{.IsDefault = true, .PhoneName = "Büro"}}});
    Open();
    ClickButton(Dialog, "Neu");
    QWidget* profile = WaitForWindow<TAddVURDialProfile>();
    Type(profile, "pePhoneName", "Anna");
    Type(profile, "peHost", "10.0.0.7");
    Type(profile, "pePairingCode", "1a23456");
    ClickButton(profile, "Ok");
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::ProfileIncomplete));
    Type(profile, "pePort", "40x400");
    ClickButton(profile, "Ok");

    ClickButton(Dialog, "Bearbeiten");
    profile = WaitForWindow<TEditVURDialProfile>();
    ClickButton(profile, "Als Standard-Profil verwenden");
    SaveScreenshot(profile, "profile");
    ClickButton(profile, "Ok");
    ClickButton(Dialog, "Ok");
    const QList<TVURRemoteDialProfile> expected = {{.PhoneName = "Büro"}, {true, "Anna", "10.0.0.7", "40400", "1234"}};
    EXPECT_TRUE(StoredProfiles() == expected);

    Open();
    FindWidget<QTreeWidget>(Dialog)->topLevelItem(0)->setSelected(true);
    ClickButton(Dialog, "Löschen");
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_EQ(ListedProfiles(), 1);
    ClickButton(Dialog, "Alle Löschen");
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_EQ(ListedProfiles(), 0);
    ClickButton(Dialog, "Abbrechen");
    EXPECT_TRUE(StoredProfiles() == expected);
}

TEST_F(Pairing, TheDialogsSpeakEnglishInTheDarkSkin)
{
    const TTestTranslation english("English");
    ApplySkin(skDark);
    Dialog = TVURRemoteDial::Show(&Parent, {Platform, Clock, Settings, ServerData, english});
    SaveScreenshot(Dialog, "pairing_dark");
    ClickButton(Dialog, "New");
    QWidget* profile = WaitForWindow<TAddVURDialProfile>();
    EXPECT_TRUE(VisibleTexts(profile).contains("Pairing code:"));
    SaveScreenshot(profile, "profile_dark");
    delete Dialog;
}

TEST(FoundPhone, TheBrandGivesThePort)
{
    EXPECT_EQ(TFoundPhone{"Brevanto Dial - Anna"}.PhoneName(), "Anna");
    EXPECT_EQ(TFoundPhone{"Brevanto Dial - Anna"}.DialPort(), "40500");
    EXPECT_EQ(TFoundPhone{"VUR Dial - Anna"}.DialPort(), "40400");
    EXPECT_EQ(TFoundPhone{"Printer"}.DialPort(), "");
}

} // namespace
