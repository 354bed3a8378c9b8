#include "phone_pairing.h"

#include "base/json.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <openssl/crypto.h>

namespace {

constexpr qint64 MaxMessageLength = 4096;
constexpr int NonceWords = 4;
constexpr qsizetype NonceLength = NonceWords * sizeof(quint32) * 2;

QString NewNonce()
{
    std::array<quint32, NonceWords> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QString(QByteArray(reinterpret_cast<const char*>(words.data()), sizeof(words)).toHex());
}

} // namespace

TPhonePairing::TPhonePairing(QString password, QString userName, IClock& clock)
    : fPassword(std::move(password)),
      fUserName(std::move(userName)),
      fSocket(MaxMessageLength),
      fTimer(clock, [this] { Fail(); })
{
    connect(&fSocket, &TLineSocket::LineRead, this, &TPhonePairing::Receive);
    connect(&fSocket, &TLineSocket::Failed, this, [this] { Fail(); });
}

void TPhonePairing::Pair(const TFoundPhone& phone)
{
    fPhone = phone;
    fNonce.clear();
    fPhoneNonce.clear();
    fIsPaired = false;
    fTimer.StartOnce(Timeout);
    fSocket.Open(phone.Address.toString(), phone.PairingPort);
}

void TPhonePairing::Unpair()
{
    fTimer.Stop();
    fSocket.Close();
}

void TPhonePairing::Receive(const QByteArray& line)
{
    const QJsonObject message = ParseJsonObject(line).value_or(QJsonObject());
    const QString type = message["type"].toString();
    if (!fIsPaired && type == u"challenge") {
        // A second challenge could have us prove our own nonce for a phone that does not know the password, a nonce
        // weaker than our own could have us repeat a proof that the phone has seen before, and one of several lines
        // would blur which item of a proof is which.
        const QString theirs = message["nonce"].toString();
        if (!fNonce.isEmpty() || theirs.size() < NonceLength || theirs.contains(u'\n'))
            return Fail(Msg::PhoneUnproven);
        // Anybody in the network can pose as a phone, so the password itself never leaves, and the phone proves it
        // knows it too.
        fPhoneNonce = theirs;
        fNonce = NewNonce();
        Send(TJsonWriter().Add("type", "password").Add("proof", Proof("program", {})).Add("nonce", fNonce));
    } else if (!fIsPaired && type == u"profile" && message["text"] == "Device Connection Info") {
        // The name that it answered the search with is its own too, so that nobody who answered in its place names it,
        // or its brand's port.
        const QStringList profile = {"profile", fPhone.Text, message["Host"].toString(),
                                     message.contains("Port") ? JsonText(message["Port"]) : QString(),
                                     message["AppCode"].toString()};
        // Everything that the profile takes from the phone is vouched for, so that nobody on the way changes it.
        if (fNonce.isEmpty() || !IsProof(message["proof"].toString().toUtf8(), profile))
            return Fail(Msg::PhoneUnproven);
        TakeProfile(profile);
    } else if (fIsPaired && type == u"resource" && message["description"] == "ConCode") {
        const QString code = JsonText(message["text"]);
        Unpair();
        if (!IsProof(message["proof"].toString().toUtf8(), {"ConCode", code})) {
            emit GotConCode("no");
            emit Failed(Msg::PhoneUnproven);
            return;
        }
        emit GotConCode(code);
    }
}

void TPhonePairing::TakeProfile(const QStringList& profile)
{
    fIsPaired = true;
    fTimer.Stop();
    Send(TJsonWriter().Add("type", "string").Add("description", "getconcode" + fUserName).Add("text", "GetConCode"));
    const TFoundPhone proven{profile[1]};
    emit Paired({.PhoneName = proven.PhoneName(),
                 .Host = profile[2],
                 .Port = profile[3].isEmpty() ? proven.DialPort() : profile[3],
                 .ConnectionCode = profile[4]});
}

void TPhonePairing::Send(const TJsonWriter& message)
{
    fSocket.Write(message.ToBytes() + '\n');
}

QString TPhonePairing::Proof(const char* side, const QStringList& vouched) const
{
    // One item a line, so no item can pass for another: who speaks, both nonces, and what is vouched for.
    const QStringList lines = QStringList{side, fPhoneNonce, fNonce} + vouched;
    return QMessageAuthenticationCode::hash(lines.join(u'\n').toUtf8(), fPassword.toUtf8(), QCryptographicHash::Sha256)
        .toHex();
}

bool TPhonePairing::IsProof(const QByteArray& claimed, const QStringList& vouched) const
{
    if (std::ranges::any_of(vouched, [](const QString& item) { return item.contains(u'\n'); }))
        return false;
    // In constant time, so that the time taken tells a guessing phone nothing of how much of its guess is right.
    const QByteArray wanted = Proof("phone", vouched).toLatin1();
    return claimed.size() == wanted.size() && CRYPTO_memcmp(claimed.data(), wanted.data(), wanted.size()) == 0;
}

void TPhonePairing::Fail(Msg reason)
{
    Unpair();
    if (fIsPaired)
        emit GotConCode("no");
    else
        emit Failed(reason);
}
