/*
 * Exchanges JSON with the parking service and turns its check results into findings. Both public
 * calls go through ExecuteRequest, which adds the key for the user, compresses the body and blocks
 * until there is an answer or an error. CheckRequest and ParseCheckAnswer share the "srcid", the
 * marketplace number and listing ID joined by an underscore, so a change to its form has to be
 * made in both. The object's fields are set in the constructor and only read afterwards.
 */
#include "parking_update_api.h"

#include "base/compression.h"
#include "base/dates.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "net/http.h"

#include <QMessageAuthenticationCode>

namespace {

constexpr int CompressionLevel = 5;
// With a one-digit marketplace number and the underscore, this asks for a listing ID of at least
// seven characters.
constexpr qsizetype ShortestSrcID = 9;

} // namespace

TVURParkingUpdateAPI::TVURParkingUpdateAPI(const TServerData& servers, const TProperties& settings)
    : fAddress(servers.ParkingService), fKey(servers.ParkingKey), fOptions(HTTPOptions(settings, servers))
{
    // Whatever proxy the settings name, requests to this service go out without it.
    fOptions.Proxy = {};
}

TResult<QByteArray> TVURParkingUpdateAPI::ExecuteCheck(const QByteArray& json, const QString& userName,
                                                       const std::stop_token& stop) const
{
    return ExecuteRequest("/check-vehicles", json, userName, stop);
}

TResult<QByteArray> TVURParkingUpdateAPI::ExecuteUpdate(const QByteArray& json, const QString& userName,
                                                        const std::stop_token& stop) const
{
    return ExecuteRequest("/update-vehicles", json, userName, stop);
}

QByteArray TVURParkingUpdateAPI::GetApiKey(const QString& userName) const
{
    const QByteArray name = userName.toUtf8();
    // The name stands in clear before its code, so that a receiver with the same secret can
    // recompute the code. Both parts must use the same UTF-8 bytes, or names with umlauts would
    // not match.
    return name + ':' + ComputeHMAC(fKey.toUtf8(), name);
}

TResult<QByteArray> TVURParkingUpdateAPI::ExecuteRequest(const QString& path, const QByteArray& json,
                                                         const QString& userName, const std::stop_token& stop) const
{
    // The Content-Encoding header and the deflated body belong together: changing one alone makes
    // the body unreadable to the service.
    const THTTPRequest request = {
        .URL = fAddress + path,
        .Method = "POST",
        .Headers = {{"x-api-key", GetApiKey(userName)}, {"Content-Encoding", "deflate"}},
        .MimeType = "application/json; charset=UTF-8",
        .Body = Deflate(json, CompressionLevel),
    };
    const THTTPAnswer answer = TVURHTTP(fOptions).HTTPMethod(request, stop);
    if (answer.Arrived())
        return answer.Body;
    return TError{
        FormatText("API Request fehlgeschlagen: (%d): %s", {QString::number(answer.Status), answer.ResultString()})};
}

QByteArray ComputeHMAC(const QByteArray& key, const QByteArray& message)
{
    // Qt takes the message before the key, the reverse of this function's parameters. Both are
    // byte arrays, so a swap would compile and yield a wrong code. The result is 64 hex digits.
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256).toHex();
}

QByteArray CheckRequest(const TDataEntries& offers)
{
    std::vector<TJsonWriter> ids;
    for (const TDataEntry& offer : offers) {
        // Only the marketplaces that the service follows have a listing id.
        const QString srcId = QString::number(offer.Marketplace) + u'_' + offer.GetPlatformIntID();
        if (srcId.size() >= ShortestSrcID) {
            // emplace_back returns the new writer in the vector, so the fields are added in place.
            ids.emplace_back()
                .Add("srcid", srcId)
                .Add("price", NumberOrZero(offer.Costs))
                .Add("ts", LocalClockToUnix(OrZeroDate(offer.Date)));
        }
    }
    // When no offer qualifies, the list is empty but the request is still well formed.
    return TJsonWriter().Add("ids", ids).ToBytes();
}

QList<TCheckResult> ParseCheckAnswer(const QByteArray& answer)
{
    // A plain text search before any parsing: an answer without this exact sequence, an error text
    // for instance, yields no results.
    if (!answer.contains(R"({"results")"))
        return {};

    QList<TCheckResult> results;
    // Broken JSON falls back to an empty object and so to an empty array, which gives an empty
    // list instead of an error.
    const QJsonArray items = ParseJsonObject(answer).value_or(QJsonObject()).value(u"results").toArray();
    for (const QJsonValue item : items) {
        const QString srcId = JsonText(item[u"srcid"]);
        const uint marketplace = srcId.section(u'_', 0, 0).toUInt();
        // Takes everything after the first underscore, so an ID may contain more of them: "2_ab_c"
        // gives marketplace 2 and the ID "ab_c".
        const QString listingId = srcId.section(u'_', 1);
        // The bound is checked before the cast below, so that a number beyond the known
        // marketplaces never becomes a TMarketplace.
        if (marketplace < TSEMarketplaces().size() && !listingId.isEmpty()) {
            results.append({static_cast<TMarketplace>(marketplace),
                            listingId,
                            {TFinding::Service, item[u"isdeleted"].toBool(), JsonText(item[u"price"])}});
        }
    }
    return results;
}
