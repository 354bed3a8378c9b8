#pragma once

#include "base/bg_worker.h"
#include "base/clock.h"
#include "net/account_protocol.h"
#include "net/request_token.h"

#include <QObject>

class TPropertiesHandling;

struct TUserData
{
    QString Name;
    /// Known from the first `GetUserData` on.
    QString EMail;
    /// The key of the daily request token.
    QString SharedSecret;
};

/// The run's session with the account service. Lives on the UI thread; every command returns at once, and all but
/// `Login` do nothing until a login has been accepted.
class TServerHandling : public QObject
{
    Q_OBJECT

public:
    TServerHandling(const TPropertiesHandling& settings, TServerDataHandling& serverData, const IClock& clock);

    /// Answered by `OnLogin`, unless a later login overtakes it. Accepted credentials stay in memory for the run,
    /// and the assigned data server goes to server.ini.
    void Login(const QString& userName, const QString& password);

    /// Answered by `OnGetUserData`, or not at all when the request fails.
    void GetUserData();

    /// `GetUserData` for when the data service refuses the token: at most once in 30 seconds.
    void ForceNewKeys();

    // Reports, whose answers nobody needs.
    void SetStillLogged();
    void SetLoggedOut();
    void SetUserVersion(const QString& version);
    void SetUserLang(const QString& language);
    void SetUserPlatformsCount(const QString& statistics);

    /// Calls `done` from the event loop once every report has been answered or given up, which takes a silent service
    /// five seconds. Shutdown waits for it, since destroying this object ends its requests.
    void AfterReports(QObject* context, std::function<void()> done);

    bool IsLoggedIn() const { return fCredentials.has_value(); }
    const TUserData& UserData() const { return fUserData; }

    /// Workers may keep this reference, as long as they end before this object does.
    const TRequestToken& Token() const { return fToken; }

signals:
    void OnLogin(TAccountResult result);
    void OnGetUserData(const TUserData& userData, const QDateTime& serverDate);

    void OnReportsDone();

    /// server.ini could not take the assigned data server, which holds for this run all the same.
    void WriteFailed(const TError& failure);

private:
    struct TCredentials
    {
        QString UserName;
        QString Password;
    };
    using TValues = decltype(TAccountRequest::Values);

    void Ask(const QString& command, const TValues& values, std::chrono::milliseconds timeout,
             std::function<void(const TAccountAnswer&)> done);
    void Report(const QString& command, TValues values);
    TAccountResult TakeLogin(const TCredentials& credentials, const TAccountAnswer& answer);
    void TakeUserData(const TAccountAnswer& answer);
    void TakeAccount(const TUserData& userData, const QDateTime& serverDate);

    const TPropertiesHandling& fSettings;
    TServerDataHandling& fServerData;
    const IClock& fClock;

    std::optional<TCredentials> fCredentials;
    TUserData fUserData;
    TRequestToken fToken;

    int fLatestLogin = 0;
    int fOpenReports = 0;
    std::optional<std::chrono::milliseconds> fLastForceNewKeys;
    TVURBGWorker fWorker;
};
