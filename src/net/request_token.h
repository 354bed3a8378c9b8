#pragma once

#include <QDate>
#include <QString>

#include <mutex>

/// The daily token by which the data services know a logged-in program. The UI thread renews it; any thread may read.
class TRequestToken
{
public:
    /// Follows an account answer. One without a shared key leaves the token of the same day alone.
    void Renew(QDate serverDate, const QString& tokenConstant, const QString& sharedSecret);

    /// Eight hexadecimal digits; empty before the login.
    QString DataHash() const;

    /// The user agent that carries the token.
    QString UserAgent() const;

private:
    mutable std::mutex fMutex;
    QDate fDay;
    QString fCurHash;
};

/// The proof of a user name that the phone-app service asks for.
QString GenerateAuthCode(const QString& agreedText, const QString& userName);
