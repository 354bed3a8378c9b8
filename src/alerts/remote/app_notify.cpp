#include "app_notify.h"

#include "base/encoding.h"
#include "model/offer_json.h"

namespace {

THTTPRequest AppServiceRequest(const TRunParts& parts, const QString& path, const TJsonWriter& body)
{
    return {.URL = parts.ServerData.GetServerData().AppService + path,
            .Method = "POST",
            .MimeType = "application/json",
            .Body = body.ToBytes(),
            .DoRedirect = true,
            .MaxRedirects = 2};
}

/// A phone's name may come in UTF-8 or in ANSI.
std::optional<QJsonObject> ReadObject(const THTTPAnswer& answer)
{
    const std::optional<QJsonObject> object = ParseJsonObject(answer.Body);
    return object ? object : ParseJsonObject(FromAnsi(answer.Body).toUtf8());
}

void ReportDevices(const TVURNotifyServerDevicesResult& done, const THTTPAnswer& answer)
{
    if (!answer.Arrived())
        return done(TDevicesStatus::RequestFailed, {});
    const QJsonValue listed = ReadObject(answer).value_or(QJsonObject()).value("devices");
    if (!listed.isArray())
        return;

    QList<TVURNotifyDevice> devices;
    for (const QJsonValue device : listed.toArray())
        devices.append({JsonText(device["devicename"]), JsonText(device["datatoken"])});
    done(TDevicesStatus::Listed, devices);
}

void ReportResult(const TVURNotifyServerResult& done, const THTTPAnswer& answer)
{
    if (!answer.Arrived())
        done(false, "HTTP Error: " + answer.ResultString());
    else if (const std::optional<QJsonObject> object = ReadObject(answer))
        done(object->value("result").toVariant().toBool(), JsonText(object->value("msg")));
}

} // namespace

void TVURNotifyClient::Add(const TDataEntry& offer)
{
    fQueue.append({offer.IntID, AsVURNotifyJSON(offer)});
}

THTTPRequest TVURNotifyClient::BeginSend(const QStringList& texts)
{
    const QByteArray data = " [" + texts.join(u',').toLatin1() + ']';
    return AppServiceRequest(fParts, "/postdata",
                             TJsonWriter().Add("userid", fParts.Account.UserData().Name).AddJson("data", data));
}

void TVURNotifyServerAPI::GetDevices(const QString& userName, QObject* context, TVURNotifyServerDevicesResult done)
{
    if (userName.isEmpty())
        return done(TDevicesStatus::NoUserName, {});
    Post("/getdevices", TJsonWriter().Add("username", userName), context,
         std::bind_front(ReportDevices, std::move(done)));
}

void TVURNotifyServerAPI::SetUniqueCode(const QString& userName, const QString& uniqueCode, QObject* context,
                                        TVURNotifyServerResult done)
{
    if (userName.isEmpty())
        return done(false, "No Username");
    if (uniqueCode.isEmpty())
        return done(false, "No UniqueCode");
    Post("/adduniqueid", TJsonWriter().Add("username", userName).Add("uniqueid", uniqueCode), context,
         std::bind_front(ReportResult, std::move(done)));
}

void TVURNotifyServerAPI::Unlink(const QString& userName, const QString& oldCode, const QString& newCode,
                                 QObject* context, TVURNotifyServerResult done)
{
    if (userName.isEmpty())
        return done(false, "No Username");
    if (oldCode.isEmpty())
        return done(false, "No Old Code");
    if (newCode.isEmpty())
        return done(false, "No New Code");

    TJsonWriter body;
    body.Add("username", userName).Add("oldcode", oldCode).Add("newcode", newCode);
    body.Add("authcode", GenerateAuthCode(fParts.ServerData.GetServerData().AppAuthText, userName));
    Post("/unlink", body, context, std::bind_front(ReportResult, std::move(done)));
}

void TVURNotifyServerAPI::Post(const QString& path, const TJsonWriter& body, QObject* context,
                               std::function<void(const THTTPAnswer&)> done)
{
    const auto post = [request = AppServiceRequest(fParts, path, body), options = fParts.Network()](
                          const std::stop_token& stop) { return TVURHTTP(options).HTTPMethod(request, stop); };
    fWorker.Run(context, post, std::move(done));
}
