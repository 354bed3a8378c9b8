/*
 * Answers a signed list of listing ids with the present state of each one that the stock knows.
 * The signature is checked first, then the form of the request, and only then is the stock
 * searched. Requests change nothing here.
 */
#include "services/account.h"
#include "stock/stock.h"

#include <QJsonArray>
#include <QMessageAuthenticationCode>

namespace {

/// The parking service: tells which of the listings asked for are gone, and what they cost now.
class TParkingService
{
public:
    explicit TParkingService(TSite& site)
        : fStock(site.Use<TStock>()), fAccount(site.Use<TAccountService>()), fKey(site.Setting("parkingkey").toUtf8())
    {
        // Nothing is kept of an update, so it is answered as a check.
        for (const char* path : {"/check-vehicles", "/update-vehicles"})
            site.Post(site.PathOf("parkingservice") + path, [this](const TRequest& request) { return Check(request); });
    }

private:
    bool IsSigned(const TRequest& request) const
    {
        // The header is the user name, a colon and the HMAC of the name in lower-case hex. It is
        // split at the last colon, so "a:b:ff" gives the name "a:b" and the signature "ff".
        const QString key = request.Headers["x-api-key"];
        const QString name = key.section(':', 0, -2);
        const QByteArray signature = QMessageAuthenticationCode::hash(name.toUtf8(), fKey, QCryptographicHash::Sha256);
        return request.IsSecure && fAccount.IsUser(name) && key.section(':', -1) == signature.toHex();
    }

    TAnswer Check(const TRequest& request) const
    {
        if (!IsSigned(request))
            return {401, "Unauthorized"};
        const QJsonValue ids = request.Json().value(u"ids");
        if (!ids.isArray() || request.Headers["content-encoding"] != "deflate")
            return {400, "Bad request"};

        QJsonArray results;
        for (const QJsonValue item : ids.toArray()) {
            const QString srcID = item[u"srcid"].toString();
            // The id is the marketplace's number, an underscore and the listing's ID: "1_12345" is
            // listing 12345 of marketplace 1. Later underscores belong to the ID. An unknown
            // listing is left out, so there may be fewer results than ids.
            if (const TListing* listing = fStock.Find(srcID.section('_', 0, 0).toInt(), srcID.section('_', 1))) {
                results << QJsonObject{
                    {"srcid", srcID}, {"isdeleted", listing->IsRemoved}, {"price", listing->Text("price")}};
            }
        }
        return JsonAnswer(QJsonObject{{"results", results}});
    }

    const TStock& fStock;
    const TAccountService& fAccount;
    const QByteArray fKey;
};

const bool Registered = TSite::Register<TParkingService>();

} // namespace
