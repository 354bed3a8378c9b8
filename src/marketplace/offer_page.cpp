#include "offer_page.h"

#include "base/encoding.h"
#include "marketplace/log.h"

#include <QRandomGenerator>

namespace {

/// Several times the largest real page. The patterns' work grows faster than the text.
constexpr qsizetype MaxPageSize = 8 * 1024 * 1024;

QString PageText(const QByteArray& body)
{
    return body.isValidUtf8() ? QString::fromUtf8(body) : FromAnsi(body);
}

} // namespace

TOfferPage FetchPage(const QString& address, const TPageRequest& request, const THTTPOptions& options,
                     const std::stop_token& stop)
{
    const THTTPRequest attempt{
        .URL = address,
        .Method = request.Method,
        .UserAgent = request.UserAgents.at(QRandomGenerator::global()->bounded(request.UserAgents.size())),
        .Headers = request.Headers,
        .DoRedirect = request.DoRedirect,
        .MaxRedirects = request.MaxRedirects,
        .Timeout = request.Timeout,
        .MaxAnswerSize = MaxPageSize,
    };
    TVURHTTP http(options);
    THTTPAnswer answer;
    for (int made = 0; made < request.Attempts && !answer.IsOK(); ++made)
        answer = http.HTTPMethod(attempt, stop);

    qCDebug(LogMarketplace) << address << "answered" << answer.Status;
    return {answer.Arrived() ? answer.Status : 0, PageText(answer.Body), answer.LastURL};
}
