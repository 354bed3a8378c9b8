#pragma once

#include "net/http_options.h"

#include <QByteArray>
#include <QList>

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

class QNetworkAccessManager;

using THTTPHeaders = QList<std::pair<QByteArray, QByteArray>>;

/// The least rate of a request unless it names its own: a thousand bytes a second, a line far slower than any that
/// the program is meant for.
constexpr qint64 DefaultLeastRate = 1000;

struct THTTPRequest
{
    QString URL;
    QByteArray Method = "GET";
    QString UserAgent = "Mozilla/5.0 (Windows; U; Windows NT 5.1; de; rv:1.8.1.13) Gecko/20080311 Firefox/2.0.0.13";
    THTTPHeaders Headers;
    /// The content type of `Body`.
    QByteArray MimeType;
    QByteArray Body;
    /// Follows 301 and 302, without `Headers` and `Body`, for as long as no more than `MaxRedirects` have been
    /// followed: one more than that in all.
    bool DoRedirect = false;
    int MaxRedirects = 5;
    /// How long the peer may stay silent, and the window over which a transfer under way must make real progress.
    std::chrono::milliseconds Timeout = std::chrono::seconds(30);
    /// The least rate, in bytes a second, at which the request's body or the answer moves once it has begun: a peer
    /// that moves less than this over a window of `Timeout` makes no real progress and is cut off, however often it
    /// sends a byte, while a slow answer that keeps moving arrives whole, within `MaxAnswerSize`. 0 counts silence
    /// alone.
    qint64 LeastRate = DefaultLeastRate;
    /// The most bytes an answer may have, packed or unpacked.
    qsizetype MaxAnswerSize = 64 * 1024 * 1024;
    /// Told on the requesting thread how much of the answer has come. `total` is -1 when the peer has not said.
    std::function<void(qint64 bytes, qint64 total)> OnProgress;
    /// Told on the requesting thread whenever more of the answer has come, however little: unlike `OnProgress`,
    /// which Qt tells at most every tenth of a second.
    std::function<void()> OnArrival;
};

enum class THTTPFailure {
    None,
    /// Not an http or https address.
    BadAddress,
    Unreachable,
    TimedOut,
    UntrustedCertificate,
    /// The answer was cut off, was no HTTP or could not be unpacked.
    Damaged,
    TooLarge,
    Stopped,
};

/// The status that a request which got no answer reports beside its failure, as a server's error would.
constexpr int NoAnswerStatus = 500;

/// An answer of any status, or the reason why there is none.
struct THTTPAnswer
{
    THTTPFailure Failure = THTTPFailure::None;
    /// `NoAnswerStatus` after a failure.
    int Status = 0;
    /// The words that the peer gave with the status.
    QString StatusText;
    /// Already unpacked.
    QByteArray Body;
    /// The address requested last, which differs from the request's after a redirect.
    QString LastURL;

    bool Arrived() const { return Failure == THTTPFailure::None; }
    bool IsOK() const { return Status == 200; }
    /// The status or the failure, in a few English words.
    QString ResultString() const;
};

/// A blocking HTTP client for worker threads. It keeps its connections and cookies from one request to the next. Any
/// thread may make, use and destroy it, but only one at a time.
class TVURHTTP
{
public:
    explicit TVURHTTP(THTTPOptions options);
    ~TVURHTTP();

    /// Returns when the answer is complete, when the peer falls silent or makes no real progress, or at once on stop.
    THTTPAnswer HTTPMethod(THTTPRequest request, const std::stop_token& stop);

private:
    THTTPOptions fOptions;
    std::unique_ptr<QNetworkAccessManager> fManager;
};
