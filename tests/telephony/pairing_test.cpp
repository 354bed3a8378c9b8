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
    // Comes before the helpers below, which look for their widgets in Dialog.
    void Open() { Dialog = TVURRemoteDial::Show(&Parent, Parts); }

    /// Lets time pass until the condition holds.
    [[nodiscard]] bool Eventually(const std::function<bool()>& condition)
    {
        // Two clocks are at work: sockets need real time, which WaitUntil gives them, while timers
        // hang on the fake clock, which moves half a second with each check.
        return WaitUntil([&] {
            Clock.Advance(500ms);
            return condition();
        });
    }

    void DoubleClickThePhone()
    {
        auto* phones = FindWidget<QListWidget>(Dialog);
        ASSERT_TRUE(Eventually([&] { return phones->count() == 1; }));
        // The list's viewport takes the mouse events, so the position is in its coordinates.
        const QPoint line = phones->visualItemRect(phones->item(0)).center();
        QTest::mouseClick(phones->viewport(), Qt::LeftButton, {}, line);
        QTest::mouseDClick(phones->viewport(), Qt::LeftButton, {}, line);
    }

    int ListedProfiles() const { return FindWidget<QTreeWidget>(Dialog)->topLevelItemCount(); }

    // Sends single keys instead of setting the text, so the field's own limits apply: "40x400"
    // ends as 40400 and "1a23456" as 1234.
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
        // No port is given, so the system picks a free one. Phone() reads it from the server
        // afterwards.
        EXPECT_TRUE(fServer.listen(QHostAddress::LocalHost));
        QObject::connect(&fServer, &QTcpServer::newConnection, [this, greeting] {
            QTcpSocket* socket = fServer.nextPendingConnection();
            Write(*socket, greeting);
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                // One signal may bring part of a line or several lines. The loop answers whole
                // lines and leaves a partial one in the socket for the next signal.
                while (socket->canReadLine()) {
                    Received << QJsonDocument::fromJson(socket->readLine()).object();
                    Write(*socket, fReply(Received.last()));
                }
            });
        });
    }

    TFoundPhone Phone() const { return {"VUR Dial - Mallory", QHostAddress::LocalHost, fServer.serverPort()}; }

    // Holds what the program sent, in order and over all connections, so a test can also check
    // what was never said.
    QList<QJsonObject> Received;

private:
    static void Write(QTcpSocket& socket, const QList<QJsonObject>& messages)
    {
        // The line end is what separates messages, so the JSON has to be compact; the indented
        // form would spread one message over several lines.
        for (const QJsonObject& message : messages)
            socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    }

    QTcpServer fServer;
    TReply fReply;
};

/// What a side proves with for the pairing of two nonces, as the dial app computes it.
QString Proof(const QString& password, const QStringList& lines)
{
    // An HMAC over the items, one a line, with the password as key, so their order counts. The
    // program proves "program" and the two nonces, the phone's first. The phone proves "phone",
    // the same nonces, "profile", its name, host, port and app code. A port left out stays in as
    // an empty line.
    return QMessageAuthenticationCode::hash(lines.join(u'\n').toUtf8(), password.toUtf8(), QCryptographicHash::Sha256)
        .toHex();
}

/// What a pairing has ended in.
struct TPairingOutcome
{
    // Has to be made before Pair() is called, or a signal could be missed. Nothing is reset
    // between attempts: a failure stays set when a later pairing with the same object succeeds.
    explicit TPairingOutcome(TPhonePairing& pairing)
    {
        QObject::connect(&pairing, &TPhonePairing::Failed, [this](Msg reason) { Failure = reason; });
        QObject::connect(&pairing, &TPhonePairing::Paired,
                         [this](const TVURRemoteDialProfile& draft) { Profile = draft; });
        QObject::connect(&pairing, &TPhonePairing::GotConCode, [this](const QString& code) { ConCode = code; });
    }

    std::optional<Msg> Failure;
    std::optional<TVURRemoteDialProfile> Profile;
    std::optional<QString> ConCode;
};

TEST_F(Pairing, APhoneThatDoesNotProveThePasswordIsNotPaired)
{
    const QString password = ServerData.GetServerData().DialPairingPassword;
    // The impostors below differ in whether they know the password, so an empty one would make the
    // cases meaningless.
    ASSERT_FALSE(password.isEmpty());
    // 32 characters, the length that a phone's nonce must at least have; the short one below has
    // 31.
    const QString nonce = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
    const auto profile = [](const QString& itsProof) {
        return QJsonObject{{"type", "profile"},
                           {"text", "Device Connection Info"},
                           {"proof", itsProof},
                           {"Host", "10.6.6.6"},
                           {"AppCode", "EVIL0000"}};
    };
    const auto challenge = [](const QString& itsNonce) {
        return QJsonObject{{"type", "challenge"}, {"nonce", itsNonce}};
    };
    // Gives the same answer to whatever the program sends.
    const auto once = [](const QJsonObject& answer) { return [answer](const QJsonObject&) { return QList{answer}; }; };
    // Knows the password, but not how to keep a host in the middle from using what it hears.
    const auto knowing = [&](const QJsonObject& got) {
        return QList{profile(Proof(password, {"phone", got["nonce"].toString(), got["nonce"].toString(), "profile",
                                              "VUR Dial - Mallory", "10.6.6.6", "", "EVIL0000"}))};
    };

    const std::tuple<const char*, QList<QJsonObject>, TImpostor::TReply> impostors[] = {
        {"skips the challenge", {profile({})}, once({})},
        {"gives no proof", {challenge(nonce)}, once(profile({}))},
        {"proves another password",
         {challenge(nonce)},
         [&](auto& got) {
             // Everything but the key is as it should be, so it is the password alone that this
             // case fails on.
             return QList{profile(Proof("guess", {"phone", nonce, got["nonce"].toString(), "profile",
                                                  "VUR Dial - Mallory", "10.6.6.6", "", "EVIL0000"}))};
         }},
        {"returns our proof", {challenge(nonce)}, [&](auto& got) { return QList{profile(got["proof"].toString())}; }},
        {"has us prove our own nonce",
         {challenge(nonce)},
         [&](const QJsonObject& got) {
             // Takes two steps. The program's first proof is met with a second challenge that
             // carries the program's own nonce; if the program proved that too, the impostor would
             // hand the result back as its own proof.
             if (got["proof"] == Proof(password, {"program", nonce, got["nonce"].toString()}))
                 return QList{challenge(got["nonce"].toString())};
             return QList{profile(got["proof"].toString())};
         }},
        {"challenges with no nonce", {challenge("")}, knowing},
        {"challenges with a short nonce", {challenge(nonce.first(31))}, knowing},
        // Its lines would run into those of the proof, and no longer say which item is which.
        {"challenges with a nonce of two lines", {challenge(nonce + "\nprofile")}, knowing},
    };
    for (const auto& [manner, greeting, reply] : impostors) {
        const TImpostor impostor(greeting, reply);
        TPhonePairing pairing(password, "dealer", Clock);
        const TPairingOutcome outcome(pairing);
        pairing.Pair(impostor.Phone());
        // Waits for either end, so a pairing that wrongly succeeds shows at once and not as a
        // timeout.
        EXPECT_TRUE(WaitUntil([&] { return outcome.Failure || outcome.Profile; })) << manner;
        EXPECT_FALSE(outcome.Profile) << manner;
        EXPECT_EQ(outcome.Failure, Msg::PhoneUnproven) << manner;
        // A nonce that is not as strong as our own, or not one line, gets no proof.
        if (const QString theirs = greeting.first()["nonce"].toString();
            theirs.size() < nonce.size() || theirs.contains(u'\n')) {
            // Four cases get here: the empty nonce, the one of 31 characters, the one of two
            // lines, and the greeting that starts with a profile, whose missing nonce reads as
            // empty.
            EXPECT_FALSE(std::ranges::any_of(impostor.Received, [](auto& got) { return got.contains("proof"); }))
                << manner;
        }
    }
}

/// Passes every line between the program and the stand-in's phone, and may change what the phone says on the way.
class TRelay
{
public:
    using TChange = std::function<void(QJsonObject& fromPhone)>;

    /// `name` is what the relay answers the search with in the phone's place; empty, it is the phone's own.
    TRelay(const TFoundPhone& phone, TChange change, const QString& name = {})
        : fPhone(phone), fChange(std::move(change)), fName(name.isEmpty() ? phone.Text : name)
    {
        EXPECT_TRUE(fServer.listen(QHostAddress::LocalHost));
        QObject::connect(&fServer, &QTcpServer::newConnection, [this] {
            QTcpSocket* program = fServer.nextPendingConnection();
            // As a child of the program's socket, this one is deleted along with it.
            auto* phone = new QTcpSocket(program);
            phone->connectToHost(fPhone.Address, fPhone.PairingPort);
            QObject::connect(program, &QTcpSocket::readyRead, phone, [program, phone] {
                // This direction passes the bytes as they are; only what the phone says can be
                // changed.
                while (program->canReadLine())
                    phone->write(program->readLine());
            });
            QObject::connect(phone, &QTcpSocket::readyRead, program, [this, program, phone] {
                while (phone->canReadLine()) {
                    // Parsing and writing again may change the order of the fields even when
                    // fChange does nothing. The case that passes the lines on shows that pairing
                    // does not depend on it.
                    QJsonObject message = QJsonDocument::fromJson(phone->readLine()).object();
                    fChange(message);
                    program->write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
                }
            });
        });
    }

    // The relay's own address under the name chosen for it; the phone's real address stays in
    // fPhone.
    TFoundPhone Phone() const { return {fName, QHostAddress::LocalHost, fServer.serverPort()}; }

private:
    TFoundPhone fPhone;
    TChange fChange;
    QString fName;
    QTcpServer fServer;
};

TEST_F(Pairing, AHostInTheMiddleChangesNothingThatIsTaken)
{
    TPhoneSearch search(ServerData.GetServerData().DialDiscovery, Clock);
    QList<TFoundPhone> found;
    QObject::connect(&search, &TPhoneSearch::Ended, [&](const QList<TFoundPhone>& phones) { found = phones; });
    search.Start();
    // Without the one phone found here there is nothing to relay to, and found.first() below would
    // have no element.
    ASSERT_TRUE(Eventually([&] { return found.size() == 1; }));

    // Makes a change that touches messages of one type and lets the others through. The values are
    // copied into it, as it is used long after this call.
    const auto set = [](const char* type, const char* field, const QJsonValue& value) {
        return [=](QJsonObject& message) {
            if (message["type"] == type)
                message[field] = value;
        };
    };
    const auto passes = [](QJsonObject&) {};
    const std::tuple<const char*, TRelay::TChange, QString> relays[] = {
        {"passes the lines on", passes, ""},
        {"changes the host", set("profile", "Host", "10.6.6.6"), ""},
        {"changes the port", set("profile", "Port", 4444), ""},
        {"takes the port away", [](QJsonObject& message) { message.remove("Port"); }, ""},
        {"changes the app code", set("profile", "AppCode", "EVIL0000"), ""},
        {"changes the pairing code", set("resource", "text", "6666"), ""},
        {"renames the phone", passes, "VUR Dial - Büro"},
        {"changes the brand", passes, "Brevanto Dial - Stand-in"},
    };
    TVURRemoteDialProfile paired = Phone();
    // The code comes in a later message than the profile, so the profile that Paired hands over
    // has none yet.
    paired.PairingCode.clear();
    // A phone that leaves its port to its brand, passed on under the other brand.
    StandIn.Control("phone", {{"portless", true}});
    // If the name were taken unproven, the missing port would be filled in from the wrong brand.
    // The relay's name is not the one the phone has proved, so the pairing fails.
    const TRelay rebranding(found.first(), passes, "Brevanto Dial - Stand-in");
    TPhonePairing portless(ServerData.GetServerData().DialPairingPassword, "dealer", Clock);
    const TPairingOutcome rebranded(portless);
    portless.Pair(rebranding.Phone());
    EXPECT_TRUE(WaitUntil([&] { return rebranded.Failure || rebranded.Profile; }));
    EXPECT_EQ(rebranded.Failure, Msg::PhoneUnproven);
    EXPECT_FALSE(rebranded.Profile);
    portless.Pair(found.first());
    // Waits for the profile alone, because the failure from the first attempt is still set and
    // would end the wait at once.
    EXPECT_TRUE(WaitUntil([&] { return rebranded.Profile.has_value(); }));
    EXPECT_EQ(rebranded.Profile.value_or(TVURRemoteDialProfile()).Port, "40400");
    // The cases below compare with the port that the phone itself names, so it has to send it
    // again.
    StandIn.Control("phone", {{"portless", false}});

    for (const auto& [manner, change, name] : relays) {
        const TRelay relay(found.first(), change, name);
        TPhonePairing pairing(ServerData.GetServerData().DialPairingPassword, "dealer", Clock);
        const TPairingOutcome outcome(pairing);
        pairing.Pair(relay.Phone());
        // The profile arrives before the code, so waiting for it would end too early: in the case
        // with the changed code, the failure comes only after it.
        EXPECT_TRUE(WaitUntil([&] { return outcome.Failure || outcome.ConCode; })) << manner;
        // Both are plain character pointers, which == would compare by address; the view makes it
        // compare the text.
        if (manner == std::string_view("passes the lines on")) {
            EXPECT_EQ(outcome.Failure, std::nullopt);
            EXPECT_TRUE(outcome.Profile == paired);
            EXPECT_EQ(outcome.ConCode, "1234");
        } else {
            EXPECT_EQ(outcome.Failure, Msg::PhoneUnproven) << manner;
            EXPECT_NE(outcome.ConCode, "6666") << manner;
            // A profile may have been reported before the failure. That is fine as long as nothing
            // in it was changed.
            if (outcome.Profile) {
                EXPECT_TRUE(outcome.Profile == paired) << manner;
            }
        }
    }
}

TEST_F(Pairing, APhoneWithoutItsPortGetsTheOneOfTheBrandThatItProved)
{
    const QString password = ServerData.GetServerData().DialPairingPassword;
    const QString nonce = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
    // Its app answers the search as "VUR Dial - Anna", and proves that name with a profile that leaves out its port.
    const auto phone = [&](const QString& itsName) {
        return std::make_unique<TImpostor>(
            QList{QJsonObject{{"type", "challenge"}, {"nonce", nonce}}}, [=](const QJsonObject& got) {
                // The proof covers itsName, while the program checks it against the name from the
                // search. The pairing works only where the two are the same.
                const QString proof = Proof(password, {"phone", nonce, got["nonce"].toString(), "profile", itsName,
                                                       "10.0.0.7", "", "AB12CD34"});
                return QList{QJsonObject{{"type", "profile"},
                                         {"text", "Device Connection Info"},
                                         {"proof", proof},
                                         {"Host", "10.0.0.7"},
                                         {"AppCode", "AB12CD34"}}};
            });
    };
    // The name that the phone proves, the name it was found under, and the port to expect, or null
    // where the pairing has to fail. The last case keeps the brand and changes only the name
    // behind it, and is refused as well.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"VUR Dial - Anna", "VUR Dial - Anna", "40400"},
        {"Brevanto Dial - Anna", "Brevanto Dial - Anna", "40500"},
        // Another host's answer in its name, or one passed on renamed.
        {"VUR Dial - Anna", "Brevanto Dial - Anna", nullptr},
        {"VUR Dial - Anna", "VUR Dial - Büro", nullptr},
    };
    for (const auto& [itsName, found, port] : cases) {
        const auto impostor = phone(itsName);
        TPhonePairing pairing(password, "dealer", Clock);
        const TPairingOutcome outcome(pairing);
        pairing.Pair({found, QHostAddress::LocalHost, impostor->Phone().PairingPort});
        EXPECT_TRUE(WaitUntil([&] { return outcome.Failure || outcome.Profile; })) << found;
        if (!port) {
            EXPECT_EQ(outcome.Failure, Msg::PhoneUnproven) << found;
            EXPECT_FALSE(outcome.Profile) << found;
        } else {
            // The proven name gives two fields: what stands before the dash decides the port, and
            // "Anna" becomes the phone's name.
            EXPECT_TRUE(outcome.Profile ==
                        TVURRemoteDialProfile(
                            {.PhoneName = "Anna", .Host = "10.0.0.7", .Port = port, .ConnectionCode = "AB12CD34"}))
                << found;
        }
    }
}

TEST_F(Pairing, AFoundPhoneBecomesAProfile)
{
    Open();
    DoubleClickThePhone();
    SaveScreenshot(WaitForWindow<TAddVURDialProfile>(), "pairing_wait");
    ASSERT_TRUE(Eventually([&] { return ListedProfiles() == 1; }));
    SaveScreenshot(Dialog, "pairing");
    // The new profile is so far only in the dialog's list; the dialog's Ok is what stores it.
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
    // When the phone declines to send its code, the dialog stays and shows an empty field for
    // typing it.
    ASSERT_TRUE(Eventually([&] { return code->isVisible(); }));
    EXPECT_EQ(code->text(), "");
}

TEST_F(Pairing, ACodeSavesOnlyAWholeProfileInAnOpenDialog)
{
    const auto wait = [&](const TVURRemoteDialProfile& draft) {
        // The callback stands for saving. Neither dialog below may get that far, so reaching it
        // fails the test.
        auto* dialog = TAddVURDialProfile::Show(&Parent, Translation, Clock, draft, true,
                                                [](const TVURRemoteDialProfile&) { ADD_FAILURE() << "Saved"; });
        dialog->OnGotConCode("1234");
        return dialog;
    };
    // Closed after its code came but before ConCodePause is over. When the clock moves on below,
    // this dialog must not save any more, though its profile is whole.
    wait(Phone())->close();
    TAddVURDialProfile* hostless = wait({.PhoneName = "Anna", .Port = "40400"});
    Clock.Advance(TAddVURDialProfile::ConCodePause);
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::ProfileIncomplete));
    // The hostless profile is not dropped: its dialog opens the fields, so that the host can be
    // filled in.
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
    // The warning left the dialog open with its entries, so the port is all that has to be added.
    Type(profile, "pePort", "40x400");
    ClickButton(profile, "Ok");

    // Nothing is selected here by the test; the profile just added is the one that gets edited.
    ClickButton(Dialog, "Bearbeiten");
    profile = WaitForWindow<TEditVURDialProfile>();
    ClickButton(profile, "Als Standard-Profil verwenden");
    SaveScreenshot(profile, "profile");
    ClickButton(profile, "Ok");
    ClickButton(Dialog, "Ok");
    // There is one default at most: making Anna the default took the mark from Büro.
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
    // Deleting works on the dialog's list. Cancelling drops that list, so the stored profiles are
    // still those from before.
    ClickButton(Dialog, "Abbrechen");
    EXPECT_TRUE(StoredProfiles() == expected);
}

TEST_F(Pairing, TheDialogsSpeakEnglishInTheDarkSkin)
{
    const TTestTranslation english("English");
    // Has to come after the translation, whose constructor puts on the default skin.
    ApplySkin(skDark);
    Dialog = TVURRemoteDial::Show(&Parent, {Platform, Clock, Settings, ServerData, english});
    SaveScreenshot(Dialog, "pairing_dark");
    ClickButton(Dialog, "New");
    QWidget* profile = WaitForWindow<TAddVURDialProfile>();
    EXPECT_TRUE(VisibleTexts(profile).contains("Pairing code:"));
    SaveScreenshot(profile, "profile_dark");
    // The texts in english end with this test body, but Parent lives as long as the fixture, so
    // the dialog has to go first.
    delete Dialog;
}

TEST(FoundPhone, TheBrandGivesThePort)
{
    EXPECT_EQ(TFoundPhone{"Brevanto Dial - Anna"}.PhoneName(), "Anna");
    EXPECT_EQ(TFoundPhone{"Brevanto Dial - Anna"}.DialPort(), "40500");
    EXPECT_EQ(TFoundPhone{"VUR Dial - Anna"}.DialPort(), "40400");
    // Without a known brand there is no port to assume, and the profile stays incomplete until one
    // is given.
    EXPECT_EQ(TFoundPhone{"Printer"}.DialPort(), "");
}

} // namespace
