#pragma once

#include "exchange.h"
#include "journal.h"
#include "scripts.h"
#include "server_ini.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

/// What the services share: routes, settings, seed and each other. Handlers run on the connections' threads, but one
/// at a time, so a service needs no lock of its own and must never wait.
class TSite
{
public:
    using THandler = std::function<TAnswer(const TRequest&)>;
    using TControl = std::function<QJsonObject(const QJsonObject&)>;

    /// Starts every registered service.
    TSite(TServerIni settings, quint32 seed);

    /// Serves the paths that a regular expression matches whole. `Get` also serves HEAD.
    void Get(const QString& pattern, THandler handler);
    void Post(const QString& pattern, THandler handler);

    /// Serves "PATH?cmd=COMMAND", ahead of any plain route.
    void Command(const QString& path, const QString& command, THandler handler);

    /// Adds "/control/NAME" for tests: a JSON object in, a JSON object out.
    void Control(const QString& name, TControl control);

    /// A value of the server.ini that the program was given: an address or a secret.
    QString Setting(const QString& key) const { return fSettings.at(key); }

    /// The path under which the address of that setting leads here.
    QString PathOf(const QString& key) const;

    /// A generator that depends only on the seed and the purpose, so that services do not disturb each other's draws.
    QRandomGenerator Random(const QByteArray& purpose) const;

    /// The one object of a service or of something that services share, made on first use from this site.
    template <class TPart>
    TPart& Use()
    {
        std::shared_ptr<void>& part = fParts[typeid(TPart)];
        if (!part)
            part = std::make_shared<TPart>(*this);
        return *static_cast<TPart*>(part.get());
    }

    /// Keeps the handlers out, for work that a service does from a timer or socket of its own.
    [[nodiscard]] std::unique_lock<std::mutex> Lock() { return std::unique_lock(fMutex); }

    TAnswer Serve(TRequest request);

    /// Adds a service to those that every site starts.
    template <class TService>
    static bool Register()
    {
        Registered().push_back([](TSite& site) { site.Use<TService>(); });
        return true;
    }

private:
    struct TRoute
    {
        QString Method;
        QRegularExpression Pattern;
        THandler Handler;
    };

    static std::vector<void (*)(TSite&)>& Registered();

    void AddOwnControls();
    TAnswer ServeControl(const TRequest& request);
    TAnswer Route(TRequest& request);

    const TServerIni fSettings;
    const quint32 fSeed;
    std::vector<TRoute> fRoutes;
    std::map<std::pair<QString, QString>, THandler> fCommands;
    std::map<QString, TControl> fControls;
    std::map<std::type_index, std::shared_ptr<void>> fParts;
    TJournal fJournal;
    TScripts fScripts;

    std::mutex fMutex;
    std::condition_variable fResumed;
    int fResumptions = 0;
};
