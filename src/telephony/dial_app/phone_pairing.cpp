#include "phone_pairing.h"

#include "base/json.h"

#include <QMessageAuthenticationCode>

namespace {

constexpr qint64 MaxMessageLength = 4096;

} // namespace

TPhonePairing::TPhonePairing(QString password, QString userName, IClock& clock)
    : fPassword(std::move(password)),
      fUserName(std::move(userName)),
      fSocket(MaxMessageLength),
      fTimer(clock, [this] { Fail(); })
{
    connect(&fSocket, &TLineSocket::LineRead, this, &TPhonePairing::Receive);
    connect(&fSocket, &TLineSocket::Failed, this, &TPhonePairing::Fail);
}

void TPhonePairing::Pair(const TFoundPhone& phone)
{
    fPhone = phone;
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
        // Anybody in the network can pose as a phone, so the password itself never leaves.
        const QByteArray proof = QMessageAuthenticationCode::hash(message["nonce"].toString().toUtf8(),
                                                                  fPassword.toUtf8(), QCryptographicHash::Sha256);
        Send(TJsonWriter().Add("type", "password").Add("proof", QString(proof.toHex())));
    } else if (!fIsPaired && type == u"profile" && message["text"] == "Device Connection Info") {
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

void TPhonePairing::Fail()
{
    Unpair();
    if (fIsPaired)
        emit GotConCode("no");
    else
        emit Failed();
}
