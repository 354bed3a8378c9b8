/*
 * Takes each request through one lock to a control, a scripted answer or a service's handler.
 * Controls come first and bypass journal and scripts, so a test's own orders are neither recorded
 * nor stalled. Other requests are noted, matched with a script, and then routed, with commands
 * ahead of patterns. Services register their handlers while the site is being constructed.
 */
#include "site.h"

#include <QUrl>

namespace {

const QString ControlPath = "/control/";

QRegularExpression WholePath(const QString& pattern)
{
    // Anchoring makes the pattern cover the whole path: "/maps" does not serve "/maps/x".
    QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    if (!expression.isValid())
        throw std::invalid_argument("Not a valid route: " + pattern.toStdString());
    return expression;
}

} // namespace

TSite::TSite(TServerIni settings, quint32 seed) : fSettings(std::move(settings)), fSeed(seed)
{
    AddOwnControls();
    for (const auto start : Registered())
        start(*this);
}

void TSite::Get(const QString& pattern, THandler handler)
{
    fRoutes.push_back({"GET", WholePath(pattern), std::move(handler)});
}

void TSite::Post(const QString& pattern, THandler handler)
{
    fRoutes.push_back({"POST", WholePath(pattern), std::move(handler)});
}

void TSite::Command(const QString& path, const QString& command, THandler handler)
{
    fCommands[{path, command}] = std::move(handler);
}

void TSite::Control(const QString& name, TControl control)
{
    fControls[name] = std::move(control);
}

QString TSite::PathOf(const QString& key) const
{
    return QUrl(Setting(key)).path();
}

QRandomGenerator TSite::Random(const QByteArray& purpose) const
{
    std::vector<quint32> seeds(purpose.begin(), purpose.end());
    seeds.push_back(fSeed);
    return {seeds.data(), std::ssize(seeds)};
}

TAnswer TSite::Serve(TRequest request)
{
    std::unique_lock lock = Lock();
    if (request.Path.startsWith(ControlPath))
        return ServeControl(request);

    const qint64 number = fJournal.Add(request);
    const std::optional<TScript> script = fScripts.Take(request);
    const auto scripted = [&script](TScript::TAction action) { return script && script->Action == action; };
    // The wait releases the lock, so other requests and the resume control can run. Comparing the
    // count guards against spurious wake-ups and lets one resume free all that wait.
    if (scripted(TScript::TAction::Stall))
        fResumed.wait(lock, [this, before = fResumptions] { return fResumptions != before; });

    // A scripted answer skips the handler. A request to be cut off still runs it, with all its
    // effects, and so does a stalled one after the resume.
    TAnswer answer = scripted(TScript::TAction::Answer) ? script->Answer : Route(request);
    answer.IsCutOff = scripted(TScript::TAction::CutOff);
    fJournal.SetStatus(number, answer.Status);
    return answer;
}

std::vector<void (*)(TSite&)>& TSite::Registered()
{
    // Services register during static initialisation, in no fixed order across source files. A
    // static inside the function exists by the first call, which a global list would not
    // guarantee.
    static std::vector<void (*)(TSite&)> services;
    return services;
}

void TSite::AddOwnControls()
{
    Control("script", [this](const QJsonObject& order) {
        return fScripts.Add(order) ? QJsonObject() : QJsonObject{{"error", "unknown action"}};
    });
    Control("resume", [this](const QJsonObject&) {
        fScripts.Clear();
        ++fResumptions;
        fResumed.notify_all();
        return QJsonObject();
    });
    Control("received", [this](const QJsonObject& order) {
        return QJsonObject{{"requests", fJournal.Matching(order["match"].toString())}};
    });
    Control("forget", [this](const QJsonObject&) {
        fJournal.Clear();
        return QJsonObject();
    });
}

TAnswer TSite::ServeControl(const TRequest& request)
{
    const auto control = fControls.find(request.Path.mid(ControlPath.size()));
    if (control == fControls.end())
        return {404, "unknown control"};
    const QJsonObject result = control->second(request.Json());
    TAnswer answer = JsonAnswer(result);
    answer.Status = result.contains("error") ? 400 : 200;
    return answer;
}

TAnswer TSite::Route(TRequest& request)
{
    const QString method = request.Method == "HEAD" ? "GET" : request.Method;
    const auto command = fCommands.find({request.Path, request.Query.value("cmd")});
    if (method == "GET" && command != fCommands.end())
        return command->second(request);

    for (const TRoute& route : fRoutes) {
        const QRegularExpressionMatch match = route.Pattern.match(request.Path);
        if (route.Method == method && match.hasMatch()) {
            // The first captured text is the whole match, so it is dropped and the captures begin
            // with the first group.
            request.Captures = match.capturedTexts().mid(1);
            return route.Handler(request);
        }
    }
    return {404, "not found"};
}
