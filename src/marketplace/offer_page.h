#pragma once

#include "net/http.h"

/// How to ask a marketplace for a page.
struct TPageRequest
{
    /// One of them is taken at random.
    QStringList UserAgents;
    bool DoRedirect = true;
    int MaxRedirects = 5;
    /// Another one is made only after a failure or a status other than 200.
    int Attempts = 1;
    QByteArray Method = "GET";
    THTTPHeaders Headers;
    std::chrono::milliseconds Timeout = THTTPRequest().Timeout;
};

/// The last answer to a `TPageRequest`.
struct TOfferPage
{
    /// 0 when none arrived.
    int Status = 0;
    QString Text;
    /// The address that the redirects led to.
    QString LastURL;

    bool Arrived() const { return Status != 0; }
};

/// Blocks a worker thread, and returns at once on stop. A page that is not valid UTF-8 is read as Windows-1252.
TOfferPage FetchPage(const QString& address, const TPageRequest& request, const THTTPOptions& options,
                     const std::stop_token& stop);
