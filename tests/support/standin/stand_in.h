#pragma once

#include "model/category.h"
#include "net/http.h"
#include "settings/server_data.h"
#include "support/standin/child_process.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

#include <vector>

/// A request as the stand-in saw it.
struct TReceivedRequest
{
    QString Method;
    /// Path and query as they were sent.
    QString Target;
    QString Path;
    QMap<QString, QString> Query;
    /// By their names in lower case.
    QMap<QString, QString> Headers;
    /// Already unpacked.
    QByteArray Body;
    bool IsSecure = false;
    /// The same number for all requests that came over one connection.
    int Connection = 0;
    /// What it was answered; 0 while it is stalled.
    int Status = 0;
};

/// Values of "lid" in a feed answer that give no last id to ask from: texts, fractions, numbers out of range, and
/// values of every other JSON kind.
QList<QByteArray> UnusableLastIDs();

/// The real stand-in, running for as long as this object lives. Its calls block without delivering the caller's
/// events, and throw when the stand-in does not obey.
class TStandIn
{
public:
    static constexpr auto UserName = "demo";
    static constexpr auto Password = "demo";
    static constexpr int Always = 0;

    /// Writes server.ini into `folder`, or into a temporary one. `options` are further ones of its command line.
    explicit TStandIn(const QString& folder = {}, int seed = 1, const QStringList& options = {});
    ~TStandIn();

    /// Ends the process, so that its addresses are unreachable.
    void Stop();

    /// The program folder, and as the user data folder the one that holds server.ini.
    TFolders Folders() const;
    const TServerData& ServerData() const { return fServerData; }

    /// Options that trust its certificate.
    THTTPOptions Options() const;

    QString Http(const QString& path) const { return "http://" + fHost + path; }
    /// "localhost:" and the port.
    const QString& Host() const { return fHost; }
    QString Https(const QString& path) const { return "https://" + fHost + path; }

    // Scripts for the next `times` requests whose path and query contain `match`. The oldest that applies is used.
    void Answer(const QString& match, int status, const QByteArray& body = {}, int times = Always,
                const QJsonObject& headers = {});
    void SendGarbage(const QString& match, int times = Always);
    void CutOff(const QString& match, int times = Always);
    void Stall(const QString& match, int times = Always);

    /// Drops all scripts, and lets the stalled requests go on to their normal answers.
    void Resume();

    /// The requests so far whose path and query contain `match`, oldest first.
    std::vector<TReceivedRequest> Received(const QString& match = {});
    void ForgetReceived();

    /// Puts invented listings on the feed, one for each wish. A wish replaces keys of its item, and a null removes one.
    /// Answers the items as they will be sent.
    QJsonArray Deliver(TSearchEntryType type, const QJsonArray& wishes);

    /// Calls one of the controls that docs/services.md lists with each service.
    QJsonObject Control(const QString& name, const QJsonObject& order = {});

private:
    void Script(const char* action, const QString& match, int times, QJsonObject order = {});

    QTemporaryDir fTempFolder;
    QString fFolder;
    TChildProcess fProcess;
    QString fHost;
    TServerData fServerData;
};
