#pragma once

#include "base/result.h"
#include "net/http_options.h"
#include "watchlist/finding.h"

/// The client of the parking service, which knows the state of many listings at once. A plain value, for a worker to
/// carry; its requests block, and return at once on stop.
class TVURParkingUpdateAPI
{
public:
    TVURParkingUpdateAPI(const TServerData& servers, const TProperties& settings);

    // Both answer the body whatever the status, and an error only when no answer came.
    TResult<QByteArray> ExecuteCheck(const QByteArray& json, const QString& userName,
                                     const std::stop_token& stop) const;
    /// Takes the same request as the check, to another address.
    TResult<QByteArray> ExecuteUpdate(const QByteArray& json, const QString& userName,
                                      const std::stop_token& stop) const;

    QByteArray GetApiKey(const QString& userName) const;

private:
    TResult<QByteArray> ExecuteRequest(const QString& path, const QByteArray& json, const QString& userName,
                                       const std::stop_token& stop) const;

    QString fAddress;
    QString fKey;
    THTTPOptions fOptions;
};

/// The HMAC-SHA256 of `message` under `key`, in lower-case hexadecimal digits.
QByteArray ComputeHMAC(const QByteArray& key, const QByteArray& message);

/// What the service says of one listing.
struct TCheckResult
{
    TMarketplace Marketplace = mpNone;
    QString ListingID;
    TFinding Finding;
};

/// The request for those of the offers that the service can know.
QByteArray CheckRequest(const TDataEntries& offers);

/// Empty for anything but a proper answer.
QList<TCheckResult> ParseCheckAnswer(const QByteArray& answer);
