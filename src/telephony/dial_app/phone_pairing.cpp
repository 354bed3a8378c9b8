#include "phone_pairing.h"

#include "base/json.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <openssl/crypto.h>

namespace {

constexpr qint64 MaxMessageLength = 4096;
constexpr int NonceWords = 4;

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
        // A second challenge could have us prove our own nonce for a phone that does not know the password.
        if (!fNonce.isEmpty())
            return Fail(Msg::PhoneUnproven);
        // Anybody in the network can pose as a phone, so the password itself never leaves, and the phone proves it
        // knows it too.
        fNonce = NewNonce();
        Send(TJsonWriter()
                 .Add("type", "password")
                 .Add("proof", Proof(message["nonce"].toString()))
                 .Add("nonce", fNonce));
    } else if (!fIsPaired && type == u"profile" && message["text"] == "Device Connection Info") {
        if (fNonce.isEmpty() || !IsProof(message["proof"].toString().toUtf8()))
            return Fail(Msg::PhoneUnproven);
        TakeProfile(message);
    } else if (fIsPaired && type == u"resource" && message["description"] == "ConCode") {
        Unpair();
        emit GotConCode(JsonText(message["text"]));
    }
}

void TPhonePairing::TakeProfile(const QJsonObject& message)
{
    fIsPaired = true;
    fTimer.Stop();
    Send(TJsonWriter().Add("type", "string").Add("description", "getconcode" + fUserName).Add("text", "GetConCode"));
    emit Paired({.PhoneName = fPhone.PhoneName(),
                 .Host = message["Host"].toString(),
                 .Port = message.contains("Port") ? JsonText(message["Port"]) : fPhone.DialPort(),
                 .ConnectionCode = message["AppCode"].toString()});
}

void TPhonePairing::Send(const TJsonWriter& message)
{
    fSocket.Write(message.ToBytes() + '\n');
}

QString TPhonePairing::Proof(const QString& nonce) const
{
    return QMessageAuthenticationCode::hash(nonce.toUtf8(), fPassword.toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool TPhonePairing::IsProof(const QByteArray& claimed) const
{
    // In constant time, so that the time taken tells a guessing phone nothing of how much of its guess is right.
    const QByteArray wanted = Proof(fNonce).toLatin1();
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
