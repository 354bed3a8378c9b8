#include "stand_in.h"

#include "base/json.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <future>

namespace {

constexpr std::chrono::seconds StartLimit(60);

QMap<QString, QString> ToTexts(const QJsonValue& value)
{
    QMap<QString, QString> texts;
    for (const QString& name : value.toObject().keys())
        texts[name] = value[name].toString();
    return texts;
}

} // namespace

// The initialisers build on each other in the order of the fields: the temporary folder comes
// first, then the folder in use, then the process that gets it as its last argument. Reordering
// the fields would hand over a path that does not exist yet.
TStandIn::TStandIn(const QString& folder, int seed, const QStringList& options)
    : fFolder(folder.isEmpty() ? fTempFolder.path() : folder),
      fProcess(QCoreApplication::applicationDirPath() + "/standin",
               QStringList{"--seed", QString::number(seed), "--rate", "0"} + options + QStringList{fFolder})
{
    try {
        fHost = fProcess.ReadLine(StartLimit).section("://", 1).trimmed();
    } catch (const std::exception& failure) {
        throw std::runtime_error(std::string("The stand-in did not start: ") + failure.what());
    }
    // Has to come after the first line of output, as it reads the server.ini that the new process
    // writes into the folder.
    fServerData = TServerDataHandling(Folders()).GetServerData();
}

TStandIn::~TStandIn()
{
    Stop();
}

void TStandIn::Stop()
{
    fProcess.Kill();
}

TFolders TStandIn::Folders() const
{
    return {QCoreApplication::applicationDirPath(), fFolder};
}

THTTPOptions TStandIn::Options() const
{
    return {.CAFile = fServerData.CAFile};
}

void TStandIn::Answer(const QString& match, int status, const QByteArray& body, int times, const QJsonObject& headers)
{
    // Base64 carries arbitrary bytes through the JSON order, where a plain text could not hold
    // them.
    Script("answer", match, times, {{"status", status}, {"body", QString(body.toBase64())}, {"headers", headers}});
}

void TStandIn::SendGarbage(const QString& match, int times)
{
    Script("garbage", match, times);
}

void TStandIn::CutOff(const QString& match, int times)
{
    Script("cutoff", match, times);
}

void TStandIn::Stall(const QString& match, int times)
{
    Script("stall", match, times);
}

void TStandIn::Resume()
{
    Control("resume");
}

std::vector<TReceivedRequest> TStandIn::Received(const QString& match)
{
    std::vector<TReceivedRequest> requests;
    for (const QJsonValue request : Control("received", {{"match", match}}).value("requests").toArray()) {
        requests.push_back({.Method = request["method"].toString(),
                            .Target = request["target"].toString(),
                            .Path = request["path"].toString(),
                            .Query = ToTexts(request["query"]),
                            .Headers = ToTexts(request["headers"]),
                            .Body = QByteArray::fromBase64(request["body"].toString().toLatin1()),
                            .IsSecure = request["secure"].toBool(),
                            .Connection = request["connection"].toInt(),
                            .Status = request["status"].toInt()});
    }
    return requests;
}

void TStandIn::ForgetReceived()
{
    Control("forget");
}

QJsonArray TStandIn::Deliver(TSearchEntryType type, const QJsonArray& wishes)
{
    return Control("deliver", {{"dt", CategoryNumber(type)}, {"items", wishes}}).value("items").toArray();
}

// Posts the order as compact JSON and blocks until the answer is there, which it returns as an
// object.
QJsonObject TStandIn::Control(const QString& name, const QJsonObject& order)
{
    const THTTPRequest request{.URL = Http("/control/" + name),
                               .Method = "POST",
                               .MimeType = "application/json",
                               .Body = QJsonDocument(order).toJson(QJsonDocument::Compact)};
    // On this thread the client's event loop would deliver the test's events behind its back.
    const THTTPAnswer answer =
        std::async(std::launch::async, [&request] { return TVURHTTP({}).HTTPMethod(request, {}); }).get();
    if (!answer.IsOK())
        throw std::runtime_error("The control " + name.toStdString() + " failed: " + answer.Body.toStdString());
    return ParseJsonObject(answer.Body).value();
}

// The three common keys are set last, so they win over equal names in `order`.
void TStandIn::Script(const char* action, const QString& match, int times, QJsonObject order)
{
    order["action"] = action;
    order["match"] = match;
    order["times"] = times;
    Control("script", order);
}

QList<QByteArray> UnusableLastIDs()
{
    // Each entry is raw JSON, so the quotes inside a literal belong to the value: "-5" is a number
    // here, while R"("-1")" is a text. 18446744073709551616 is 2 to the 64th, one more than an
    // unsigned 64-bit number holds.
    return {R"("x")", "1e30", "-5", '"' + QByteArray(5000, 'x') + '"', "null",  "12.5",       R"("")",
            "true",   "[1]",  "{}", R"("18446744073709551616")",       "false", R"("4711x")", R"("-1")"};
}
