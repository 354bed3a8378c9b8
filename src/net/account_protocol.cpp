#include "account_protocol.h"

#include "base/encoding.h"
#include "base/text.h"

#include <QCryptographicHash>
#include <QUuid>

// The service speaks RC4, which OpenSSL's newer interface offers only through a module that may be missing.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rc4.h>

namespace {

constexpr qsizetype MaxAnswerSize = 64 * 1024;

QString AddressOf(const TAccountRequest& request, const QString& token)
{
    const auto encode = [](const QString& value) { return URLEncode(EncodeBase64(value)); };
    QString address = request.Address + "/?hash=" + encode(token) + "&cmd=" + request.Command;
    for (const auto& [name, value] : request.Values)
        address += '&' + name + '=' + encode(value);
    return address;
}

QString Decipher(const QByteArray& base64, const QString& keyText)
{
    const QByteArray digest = QCryptographicHash::hash(keyText.toUtf8(), QCryptographicHash::Sha256);
    RC4_KEY key;
    RC4_set_key(&key, static_cast<int>(digest.size()), reinterpret_cast<const unsigned char*>(digest.data()));

    QByteArray bytes = QByteArray::fromBase64(base64);
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    RC4(&key, bytes.size(), data, data);
    return FromAnsi(bytes);
}

TAccountResult ResultOf(THTTPFailure failure)
{
    switch (failure) {
    case THTTPFailure::UntrustedCertificate:
        return TAccountResult::UntrustedCertificate;
    case THTTPFailure::Damaged:
    case THTTPFailure::TooLarge:
        return TAccountResult::UnreadableAnswer;
    default:
        return TAccountResult::Unreachable;
    }
}

} // namespace

TAccountAnswer AskAccountService(const TAccountRequest& request, const THTTPOptions& options,
                                 const std::stop_token& stop)
{
    // The password is merely encoded, so nothing but TLS protects it.
    if (!request.Address.startsWith("https://", Qt::CaseInsensitive) || request.Key.isEmpty())
        return {TAccountResult::NotConfigured};

    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    const THTTPAnswer answer = TVURHTTP(options).HTTPMethod(
        {.URL = AddressOf(request, token), .Timeout = request.Timeout, .MaxAnswerSize = MaxAnswerSize}, stop);
    if (!answer.Arrived())
        return {ResultOf(answer.Failure)};

    // The service's marks of failure, "ERROR" and "2211", echo no token and end here too.
    QStringList fields = Decipher(answer.Body, request.Key).split(';');
    if (!answer.IsOK() || fields.takeFirst() != token)
        return {TAccountResult::UnreadableAnswer};
    return {TAccountResult::Accepted, fields};
}
