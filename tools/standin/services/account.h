#pragma once

#include "site.h"

#include <QDateTime>

/// The account service with its one account. Other services ask it whom to let in.
class TAccountService
{
public:
    explicit TAccountService(TSite& site);

    bool IsUser(const QString& name) const { return name == fName; }

    /// The token that the user agent of a request to a data service has to end in, after " - ".
    QString DailyToken() const;

private:
    /// Takes the decoded values of a request and answers the fields after the token; nothing is a refusal.
    using TValues = QMap<QString, QString>;
    using TCommand = std::function<std::optional<QStringList>(const TValues&)>;

    void AddCommand(const QString& command, const QStringList& keys, TCommand answer);
    void AddReport(const QString& command, const QString& key, const QString& pattern);
    bool IsAuthentic(const TValues& values) const { return IsUser(values["name"]) && values["pass"] == fPassword; }
    QDateTime Now() const { return fFixedDate.isValid() ? fFixedDate : QDateTime::currentDateTime(); }
    QJsonObject Control(const QJsonObject& order);

    TSite& fSite;
    QString fName = "demo";
    QString fPassword = "demo";
    QString fEMail = "demo@autohaus.example";
    QString fSharedKey;
    QString fDataServer;
    QDateTime fFixedDate;
    bool fIsLoggedIn = false;
    QJsonObject fReported;
};
