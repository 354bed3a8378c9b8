#include "http.h"

#include "base/compression.h"
#include "base/files.h"
#include "base/text.h"
#include "base/worker_pool.h"
#include "net/log.h"
#include "net/network_wait.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QScopeGuard>

namespace {

constexpr std::chrono::milliseconds RedirectPause(5);

QNetworkProxy ProxyOf(const TVURProxySetting& setting)
{
    if (!setting.UseProxy || setting.Host.isEmpty())
        return {QNetworkProxy::NoProxy};
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, setting.Host, static_cast<quint16>(setting.Port));
    if (setting.UseAuth) {
        proxy.setUser(setting.AuthName);
        proxy.setPassword(setting.AuthPassword);
    }
    return proxy;
}

QSslConfiguration TrustingAlso(const QString& caFile)
{
    // Naming any authority ends Qt's loading of the system's on demand, and reading them all is slow.
    static const QList<QSslCertificate> systemAuthorities = QSslConfiguration::systemCaCertificates();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(systemAuthorities + QSslCertificate::fromData(ReadFile(caFile).ValueOr({})));
    return configuration;
}

THTTPFailure FailureOf(QNetworkReply::NetworkError error, int status)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return THTTPFailure::TimedOut;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolFailure:
        return THTTPFailure::Damaged;
    default:
        break;
    }
    if (status == 0)
        return THTTPFailure::Unreachable;
    // Qt also calls every status from 400 on an error, and numbers those after the errors of the connection.
    const bool connectionFailed = error != QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError;
    return connectionFailed ? THTTPFailure::Damaged : THTTPFailure::None;
}

THTTPAnswer ReadAnswer(QNetworkReply& reply, qsizetype maxSize)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (const THTTPFailure failure = FailureOf(reply.error(), status); failure != THTTPFailure::None)
        return {failure};

    QByteArray body = reply.readAll();
    const QByteArray encoding = reply.rawHeader("Content-Encoding").toLower();
    if (!body.isEmpty() && (encoding.contains("gzip") || encoding.contains("deflate"))) {
        std::variant<QByteArray, TInflateFailure> unpacked = InflateWithin(body, maxSize);
        if (const auto* failure = std::get_if<TInflateFailure>(&unpacked))
            return {*failure == TInflateFailure::TooLarge ? THTTPFailure::TooLarge : THTTPFailure::Damaged};
        body = std::get<QByteArray>(std::move(unpacked));
    }
    if (body.size() > maxSize)
        return {THTTPFailure::TooLarge};
    return {.Status = status,
            .StatusText = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
            .Body = body};
}

/// One request and its answer, without redirects.
class TExchange
{
public:
    TExchange(QNetworkAccessManager& manager, const THTTPOptions& options, const THTTPRequest& request,
              const std::stop_token& stop)
        : fManager(manager), fOptions(options), fRequest(request), fURL(request.URL), fWait(request.Timeout, stop)
    {
    }

    THTTPAnswer Run()
    {
        if (!IsWebAddress(fRequest.URL))
            return {THTTPFailure::BadAddress};
        QNetworkRequest request = Prepare();
        if (!fOptions.UseIPv6 && fManager.proxy().type() == QNetworkProxy::NoProxy)
            KeepToIPv4(request);
        if (fWait.Failure() != THTTPFailure::None)
            return {fWait.Failure()};

        const std::unique_ptr<QNetworkReply> reply(Send(request));
        Await(*reply);
        if (fWait.Failure() != THTTPFailure::None)
            return {fWait.Failure()};

        const auto cookies = reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>();
        fManager.cookieJar()->setCookiesFromUrl(cookies, fURL);
        if (const QByteArray location = reply->rawHeader("Location"); !location.isEmpty())
            fLocation = fURL.resolved(QUrl(QString::fromUtf8(location))).toString(QUrl::FullyEncoded);
        return ReadAnswer(*reply, fRequest.MaxAnswerSize);
    }

    /// The whole address that the answer points to, if any.
    const QString& Location() const { return fLocation; }

private:
    QNetworkRequest Prepare() const
    {
        QNetworkRequest request(fURL);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        if (fURL.scheme() == "https" && !fOptions.CAFile.isEmpty())
            request.setSslConfiguration(TrustingAlso(fOptions.CAFile));

        // Cookies belong to the host's name, which Qt does not see once `KeepToIPv4` has replaced it.
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        if (const QList<QNetworkCookie> cookies = fManager.cookieJar()->cookiesForUrl(fURL); !cookies.isEmpty())
            request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));

        request.setRawHeader("User-Agent", fRequest.UserAgent.toLatin1());
        request.setRawHeader("Accept-Encoding", fRequest.Method == "GET" ? "gzip,deflate" : "identity");
        if (!fRequest.MimeType.isEmpty())
            request.setRawHeader("Content-Type", fRequest.MimeType);
        for (const auto& [name, value] : fRequest.Headers)
            request.setRawHeader(name, value);
        return request;
    }

    /// Qt has no switch for the address family, so a host that has both is addressed by its IPv4 number.
    void KeepToIPv4(QNetworkRequest& request)
    {
        QList<QHostAddress> addresses;
        QObject lookup;
        const int id = QHostInfo::lookupHost(fURL.host(), &lookup, [&](const QHostInfo& host) {
            addresses = host.addresses();
            fWait.Finish();
        });
        fWait.Run();
        if (fWait.Failure() != THTTPFailure::None) {
            // Qt frees a result only by delivering it, and after a stop this thread runs no further event loop.
            QHostInfo::abortHostLookup(id);
            QCoreApplication::sendPostedEvents();
            return;
        }

        const auto isIPv6 = [](const QHostAddress& address) {
            return address.protocol() == QHostAddress::IPv6Protocol;
        };
        if (addresses.removeIf(isIPv6) == 0 || addresses.isEmpty())
            return;
        QUrl numeric = fURL;
        numeric.setHost(addresses.first().toString());
        request.setUrl(numeric);
        request.setRawHeader("Host", fURL.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1());
        request.setPeerVerifyName(fURL.host());
    }

    QNetworkReply* Send(const QNetworkRequest& request)
    {
        // Qt knows that no body follows, or that an empty one needs its length, only from these calls.
        if (fRequest.Method == "GET")
            return fManager.get(request);
        if (fRequest.Method == "HEAD")
            return fManager.head(request);
        if (fRequest.Method == "POST")
            return fManager.post(request, fRequest.Body);
        return fManager.sendCustomRequest(request, fRequest.Method, fRequest.Body);
    }

    void Await(QNetworkReply& reply)
    {
        const QObject watch;
        QObject::connect(&reply, &QNetworkReply::finished, &watch, [this] { fWait.Finish(); });
        QObject::connect(&reply, &QNetworkReply::sslErrors, &watch,
                         [this] { fWait.Fail(THTTPFailure::UntrustedCertificate); });
        // The request's body and the answer each make their own progress, and between them the peer may think.
        const qint64 leastBytes =
            fRequest.LeastRate > 0 ? std::max<qint64>(fRequest.LeastRate * fRequest.Timeout.count() / 1000, 1) : 0;
        TLeastProgress sending(fWait, fRequest.Timeout, leastBytes);
        TLeastProgress receiving(fWait, fRequest.Timeout, leastBytes);
        QObject::connect(&reply, &QNetworkReply::uploadProgress, &watch, [this, &sending](qint64 done, qint64 total) {
            fWait.Prolong();
            sending.Moved(done);
            if (done == total)
                sending.Ended();
        });
        // The head of the answer is as much a sign of life as its body, and may already say that it is too large.
        QObject::connect(&reply, &QNetworkReply::metaDataChanged, &watch, [this, &reply] {
            fWait.Prolong();
            if (IsAnnouncedTooLarge(reply))
                fWait.Fail(THTTPFailure::TooLarge);
        });
        // Nothing of the answer is read before it is complete, so what is available is all that has come.
        QObject::connect(&reply, &QNetworkReply::readyRead, &watch, [this, &reply, &receiving] {
            fWait.Prolong();
            receiving.Moved(reply.bytesAvailable());
            if (reply.bytesAvailable() > fRequest.MaxAnswerSize)
                fWait.Fail(THTTPFailure::TooLarge);
            if (fRequest.OnArrival)
                fRequest.OnArrival();
        });
        if (fRequest.OnProgress)
            QObject::connect(&reply, &QNetworkReply::downloadProgress, &watch, fRequest.OnProgress);
        fWait.Run();
        if (!reply.isFinished())
            reply.abort();
    }

    /// The limit bounds the packed answer as well as the unpacked one. The answer to a HEAD announces a body that it
    /// does not send.
    bool IsAnnouncedTooLarge(const QNetworkReply& reply) const
    {
        const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
        return fRequest.Method != "HEAD" && length.isValid() && length.toLongLong() > fRequest.MaxAnswerSize;
    }

    QNetworkAccessManager& fManager;
    const THTTPOptions& fOptions;
    const THTTPRequest& fRequest;
    const QUrl fURL;
    TNetworkWait fWait;
    QString fLocation;
};

} // namespace

QString THTTPAnswer::ResultString() const
{
    // In the order of `THTTPFailure`.
    constexpr std::array failures = {"",
                                     "bad address",
                                     "unreachable",
                                     "timed out",
                                     "untrusted certificate",
                                     "damaged answer",
                                     "answer too large",
                                     "stopped"};
    return Arrived() ? QString::number(Status) : failures.at(static_cast<size_t>(Failure));
}

TVURHTTP::TVURHTTP(THTTPOptions options) : fOptions(std::move(options)) {}

TVURHTTP::~TVURHTTP() = default;

THTTPAnswer TVURHTTP::HTTPMethod(THTTPRequest request, const std::stop_token& stop)
{
    if (!fManager) {
        fManager = std::make_unique<QNetworkAccessManager>();
        fManager->setProxy(ProxyOf(fOptions.Proxy));
    }
    // Between requests the manager belongs to no thread, so that the next one can take it.
    fManager->moveToThread(QThread::currentThread());
    const auto release = qScopeGuard([this] { fManager->moveToThread(nullptr); });

    for (int followed = 0;; ++followed) {
        TExchange exchange(*fManager, fOptions, request, stop);
        THTTPAnswer answer = exchange.Run();
        answer.LastURL = request.URL;
        if (!answer.Arrived())
            answer.Status = NoAnswerStatus;
        // The host alone: path and query can hold a password or a pairing code.
        qCDebug(LogNet) << request.Method << QUrl(request.URL).host() << "status" << answer.Status << "failure"
                        << static_cast<int>(answer.Failure);

        const bool moved = (answer.Status == 301 || answer.Status == 302) && !exchange.Location().isEmpty();
        if (!moved || !request.DoRedirect || followed > request.MaxRedirects)
            return answer;
        SleepFor(RedirectPause, stop);
        request.URL = exchange.Location();
        request.Headers.clear();
        request.Body.clear();
    }
}
