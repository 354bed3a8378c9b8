#include "server_handling.h"

#include "base/dates.h"
#include "settings/properties_handling.h"

namespace {

constexpr auto QuestionTimeout = 15s;
constexpr auto ReportTimeout = 5s;
constexpr auto ForceNewKeysPause = 30s;

const QString LoginAccepted = "1";
const QString LoginRefused = "0";

// Where the fields stand in the answers to CHECKAUTH and GETUSERDATA.
enum TField { CodeField = 0, ServerField = 1, NameField = 0, EMailField = 1, SharedKeyField = 2, DateField = 3 };

/// The text becomes part of every feed address, so it must be able to name nothing but a host.
bool IsHostOrEmpty(const QString& text)
{
    static const QRegularExpression hostAndPort(R"(\A(([\w.-]+|\[[\da-fA-F:.]+\])(:\d+)?)?\z)");
    return hostAndPort.match(text).hasMatch();
}

} // namespace

TServerHandling::TServerHandling(const TPropertiesHandling& settings, TServerDataHandling& serverData,
                                 const IClock& clock)
    : fSettings(settings), fServerData(serverData), fClock(clock)
{
}

void TServerHandling::Login(const QString& userName, const QString& password)
{
    Ask("CHECKAUTH", {{"name", userName}, {"pass", password}}, QuestionTimeout,
        [this, userName, password, login = ++fLatestLogin](const TAccountAnswer& answer) {
            if (login == fLatestLogin)
                emit OnLogin(TakeLogin({userName, password}, answer));
        });
}

void TServerHandling::GetUserData()
{
    if (!fCredentials)
        return;
    Ask("GETUSERDATA", {{"name", fCredentials->UserName}, {"pass", fCredentials->Password}}, QuestionTimeout,
        [this](const TAccountAnswer& answer) { TakeUserData(answer); });
}

void TServerHandling::ForceNewKeys()
{
    if (fLastForceNewKeys && fClock.Ticks() - *fLastForceNewKeys < ForceNewKeysPause)
        return;
    fLastForceNewKeys = fClock.Ticks();
    GetUserData();
}

void TServerHandling::SetStillLogged()
{
    if (fCredentials)
        Report("SETSTILLLOGGED", {{"pass", fCredentials->Password}});
}

void TServerHandling::SetLoggedOut()
{
    if (fCredentials)
        Report("SETLOGGEDOUT", {{"pass", fCredentials->Password}});
}

void TServerHandling::SetUserVersion(const QString& version)
{
    Report("SETUSERVERSION", {{"version", version}});
}

void TServerHandling::SetUserLang(const QString& language)
{
    Report("SETUSERLANG", {{"lang", language}});
}

void TServerHandling::SetUserPlatformsCount(const QString& statistics)
{
    if (!statistics.isEmpty())
        Report("SETUSERPLATFORMSCOUNT", {{"platformstats", statistics}});
}

void TServerHandling::AfterReports(QObject* context, std::function<void()> done)
{
    if (fOpenReports == 0)
        QMetaObject::invokeMethod(context, std::move(done), Qt::QueuedConnection);
    else
        connect(this, &TServerHandling::OnReportsDone, context, std::move(done), Qt::SingleShotConnection);
}

void TServerHandling::Ask(const QString& command, const TValues& values, std::chrono::milliseconds timeout,
                          std::function<void(const TAccountAnswer&)> done)
{
    const TServerData& server = fServerData.GetServerData();
    const TAccountRequest request{server.AccountService, server.AccountKey, command, values, timeout};
    const auto ask = [request, options = HTTPOptions(fSettings.GetProperties(), server)](const std::stop_token& stop) {
        return AskAccountService(request, options, stop);
    };
    fWorker.Run(this, ask, std::move(done));
}

void TServerHandling::Report(const QString& command, TValues values)
{
    if (!fCredentials)
        return;
    values.prepend({"name", fCredentials->UserName});
    ++fOpenReports;
    Ask(command, values, ReportTimeout, [this](const TAccountAnswer&) {
        if (--fOpenReports == 0)
            emit OnReportsDone();
    });
}

TAccountResult TServerHandling::TakeLogin(const TCredentials& credentials, const TAccountAnswer& answer)
{
    if (answer.Result != TAccountResult::Accepted)
        return answer.Result;
    const QString code = answer.Fields.value(CodeField);
    if (code != LoginAccepted)
        return code == LoginRefused ? TAccountResult::WrongPassword : TAccountResult::UnreadableAnswer;

    const QDateTime serverDate = SqlToDateTime(answer.Fields.value(DateField));
    const QString server = answer.Fields.value(ServerField);
    if (!serverDate.isValid() || !IsHostOrEmpty(server))
        return TAccountResult::UnreadableAnswer;

    fCredentials = credentials;
    if (const TStatus stored = server.isEmpty() ? TStatus() : fServerData.SetServer(server); !stored)
        emit WriteFailed(stored.Error());
    TakeAccount({.Name = credentials.UserName, .SharedSecret = answer.Fields[SharedKeyField]}, serverDate);
    return TAccountResult::Accepted;
}

void TServerHandling::TakeUserData(const TAccountAnswer& answer)
{
    const QDateTime serverDate = SqlToDateTime(answer.Fields.value(DateField));
    if (!serverDate.isValid())
        return;
    TakeAccount({answer.Fields[NameField], answer.Fields[EMailField], answer.Fields[SharedKeyField]}, serverDate);
    emit OnGetUserData(fUserData, serverDate);
}

void TServerHandling::TakeAccount(const TUserData& userData, const QDateTime& serverDate)
{
    fUserData = userData;
    fToken.Renew(serverDate.date(), fServerData.GetServerData().TokenConstant, userData.SharedSecret);
}
