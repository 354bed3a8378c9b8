/*
 * Plays the mail service and the phone-app service, which record what they are sent so that
 * control orders can read it back. AddCall puts the same checks in front of every call: first the
 * form of the request, then HTTPS and the account. Only then does a service's own handler run, and
 * it may ask for a further hash. The app service also holds the current code and the phones linked
 * by it.
 */
#include "services/account.h"

#include <QCryptographicHash>
#include <QJsonArray>

namespace {

// Gives 32 upper-case hex digits. The comparisons below are case-sensitive, so a caller has to
// send upper case too.
QString MD5(const QString& text)
{
    return QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex().toUpper();
}

using TJsonHandler = std::function<TAnswer(const QJsonObject&)>;

/// Serves a POST of a JSON object over HTTPS whose member `userKey` names the account.
void AddCall(TSite& site, const QString& path, const char* userKey, const TJsonHandler& handler)
{
    // The handler outlives this call: it copies `handler` but keeps only the pointer `userKey`,
    // which should therefore be a string literal.
    site.Post(path, [&account = site.Use<TAccountService>(), userKey, handler](const TRequest& request) -> TAnswer {
        const QJsonObject body = request.Json();
        if (request.Headers["content-type"] != "application/json" || body.isEmpty())
            return {400, "Bad request"};
        return request.IsSecure && account.IsUser(body[userKey].toString()) ? handler(body) : TAnswer{403, "Forbidden"};
    });
}

// Tells success or refusal in the body, so a caller has to look at `result`.
TAnswer Result(bool success, const QString& message)
{
    return JsonAnswer(QJsonObject{{"result", success}, {"msg", message}});
}

/// The mail service. It keeps the mails that a real one would send.
class TMailService
{
public:
    explicit TMailService(TSite& site)
    {
        AddCall(site, site.PathOf("mailservice") + "/send", "username", [this, &site](const QJsonObject& mail) {
            // The password is just the first six digits of its hash. The secret is a full hash
            // with the user name appended to the setting, so it differs from one account to the
            // next.
            if (mail["password"] != MD5(site.Setting("mailpasswordtext")).left(6) ||
                mail["secret"] != MD5(site.Setting("mailsecrettext") + mail["username"].toString()))
                return TAnswer{403, "Forbidden"};
            if (!mail["reciever"].toString().contains('@') || mail["mailcontent"].toString().isEmpty())
                return TAnswer{400, "Bad request"};
            fMails << QJsonObject{{"to", mail["reciever"]}, {"text", mail["mailcontent"]}};
            return TAnswer{.Body = "OK"};
        });
        site.Control("mails", [this](const QJsonObject&) { return QJsonObject{{"mails", fMails}}; });
    }

private:
    QJsonArray fMails;
};

/// The phone-app service, with the phones that link themselves by the account's code.
class TAppService
{
public:
    explicit TAppService(TSite& site) : fSite(site)
    {
        const QString base = site.PathOf("appservice");
        AddCall(site, base + "/postdata", "userid", [this](const QJsonObject& batch) { return TakeBatch(batch); });
        AddCall(site, base + "/getdevices", "username", [this](const QJsonObject&) {
            return JsonAnswer(QJsonObject{{"devices", fDevices}});
        });
        AddCall(site, base + "/adduniqueid", "username", [this](const QJsonObject& call) { return AddCode(call); });
        AddCall(site, base + "/unlink", "username", [this](const QJsonObject& call) { return Unlink(call); });
        site.Control("phoneapp", [this](const QJsonObject& order) { return Control(order); });
    }

private:
    TAnswer TakeBatch(const QJsonObject& batch)
    {
        if (batch["data"].toArray().isEmpty())
            return {400, "Bad request"};
        // The array is added as one element, so batches stay apart: posts of three and two entries
        // give two elements, not five.
        fBatches << batch["data"];
        return {.Body = "OK"};
    }

    TAnswer AddCode(const QJsonObject& call)
    {
        if (call["uniqueid"].toString().isEmpty())
            return Result(false, "No code");
        // A new code leaves the linked phones in place; Unlink is what clears them.
        fCode = call["uniqueid"].toString();
        return Result(true, "Code registered");
    }

    TAnswer Unlink(const QJsonObject& call)
    {
        if (call["authcode"] != MD5(fSite.Setting("appauthtext") + call["username"].toString()))
            return Result(false, "Not authorised");
        // The caller must name the present code to replace it, so a call with an outdated one
        // changes nothing.
        if (call["oldcode"] != fCode || call["newcode"].toString().isEmpty())
            return Result(false, "Unknown code");
        fCode = call["newcode"].toString();
        fDevices = {};
        return Result(true, "Phones unlinked");
    }

    QJsonObject Control(const QJsonObject& order)
    {
        if (order.contains("link")) {
            if (fCode.isEmpty())
                return {{"error", "no code is registered"}};
            // Tokens count from the phones now linked: the first gets "token-1", the second
            // "token-2", and after Unlink the count starts at 1 again.
            fDevices << QJsonObject{{"devicename", order["link"]},
                                    {"datatoken", "token-" + QString::number(fDevices.size() + 1)}};
        }
        return {{"code", fCode}, {"batches", fBatches}};
    }

    const TSite& fSite;
    QString fCode;
    QJsonArray fDevices;
    QJsonArray fBatches;
};

// The second class is registered only if registering the first gives true.
const bool Registered = TSite::Register<TMailService>() && TSite::Register<TAppService>();

} // namespace
