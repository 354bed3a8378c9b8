#include "request_token.h"

#include "base/encoding.h"
#include "base/version.h"

namespace {

constexpr int TokenLength = 8;

} // namespace

void TRequestToken::Renew(QDate serverDate, const QString& tokenConstant, const QString& sharedSecret)
{
    const QString day = QString::number(serverDate.year()) + QString::number(serverDate.dayOfYear());
    const QString hash = GetMD5(day + tokenConstant + sharedSecret).left(TokenLength);

    const std::lock_guard lock(fMutex);
    if (sharedSecret.isEmpty() && serverDate == fDay)
        return;
    fDay = serverDate;
    fCurHash = hash;
}

QString TRequestToken::DataHash() const
{
    const std::lock_guard lock(fMutex);
    return fCurHash;
}

QString TRequestToken::UserAgent() const
{
    return "VUR Rido " + GetVersion() + " - " + DataHash();
}

QString GenerateAuthCode(const QString& agreedText, const QString& userName)
{
    return GetMD5(agreedText + userName);
}
