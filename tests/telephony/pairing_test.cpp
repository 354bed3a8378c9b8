#include "telephony/dial_app/phone_pairing.h"
#include "telephony/dial_app/profile_dialogs.h"
#include "telephony/dial_app/remote_dial_dialog.h"
#include "telephony_fixture.h"
#include "ui/skins.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageAuthenticationCode>
#include <QTcpServer>
#include <QTcpSocket>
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

/// A phone on a loopback socket that plays by rules of its own: it greets, and then answers each line it is sent.
class TImpostor
{
public:
    using TReply = std::function<QList<QJsonObject>(const QJsonObject& received)>;

    TImpostor(const QList<QJsonObject>& greeting, TReply reply) : fReply(std::move(reply))
    {
        EXPECT_TRUE(fServer.listen(QHostAddress::LocalHost));
        QObject::connect(&fServer, &QTcpServer::newConnection, [this, greeting] {
            QTcpSocket* socket = fServer.nextPendingConnection();
            Write(*socket, greeting);
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                while (socket->canReadLine())
                    Write(*socket, fReply(QJsonDocument::fromJson(socket->readLine()).object()));
            });
        });
    }

    TFoundPhone Phone() const { return {"VUR Dial - Mallory", QHostAddress::LocalHost, fServer.serverPort()}; }

private:
    static void Write(QTcpSocket& socket, const QList<QJsonObject>& messages)
    {
        for (const QJsonObject& message : messages)
            socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    }

    QTcpServer fServer;
    TReply fReply;
};

TEST_F(Pairing, APhoneThatDoesNotProveThePasswordIsNotPaired)
{
    const QString password = ServerData.GetServerData().DialPairingPassword;
    ASSERT_FALSE(password.isEmpty());
    const auto proof = [](const QString& nonce, const QString& key) {
        return QString(
            QMessageAuthenticationCode::hash(nonce.toUtf8(), key.toUtf8(), QCryptographicHash::Sha256).toHex());
    };
    const auto profile = [](const QString& itsProof) {
        return QJsonObject{{"type", "profile"},
                           {"text", "Device Connection Info"},
                           {"proof", itsProof},
                           {"Host", "10.6.6.6"},
                           {"AppCode", "EVIL0000"}};
    };
    const QJsonObject challenge{{"type", "challenge"}, {"nonce", "a1b2"}};
    const auto once = [](const QJsonObject& answer) { return [answer](const QJsonObject&) { return QList{answer}; }; };

    const std::tuple<const char*, QList<QJsonObject>, TImpostor::TReply> impostors[] = {
        {"skips the challenge", {profile({})}, once({})},
        {"gives no proof", {challenge}, once(profile({}))},
        {"proves another password",
         {challenge},
         [&](auto& got) { return QList{profile(proof(got["nonce"].toString(), "guess"))}; }},
        {"returns our proof", {challenge}, [&](auto& got) { return QList{profile(got["proof"].toString())}; }},
        {"has us prove our own nonce",
         {challenge},
         [&](const QJsonObject& got) {
             if (got["proof"] == proof(challenge["nonce"].toString(), password))
                 return QList{QJsonObject{{"type", "challenge"}, {"nonce", got["nonce"]}}};
             return QList{profile(got["proof"].toString())};
         }},
    };
    for (const auto& [manner, greeting, reply] : impostors) {
        const TImpostor impostor(greeting, reply);
        TPhonePairing pairing(password, "dealer", Clock);
        std::optional<Msg> failure;
        bool isPaired = false;
        QObject::connect(&pairing, &TPhonePairing::Failed, [&](Msg reason) { failure = reason; });
        QObject::connect(&pairing, &TPhonePairing::Paired, [&] { isPaired = true; });
        pairing.Pair(impostor.Phone());
        EXPECT_TRUE(WaitUntil([&] { return failure || isPaired; })) << manner;
        EXPECT_FALSE(isPaired) << manner;
        EXPECT_EQ(failure, Msg::PhoneUnproven) << manner;
    }
}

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
