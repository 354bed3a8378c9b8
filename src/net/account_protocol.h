#pragma once

#include "net/http.h"

#include <QStringList>

/// How a request to the account service went.
enum class TAccountResult {
    Accepted,
    /// The service knows no such name and password.
    WrongPassword,
    Unreachable,
    UntrustedCertificate,
    /// Something came back, but no answer to this request: an error page, another key, another token.
    UnreadableAnswer,
    /// server.ini lacks the service's https address or its key.
    NotConfigured,
};

struct TAccountRequest
{
    QString Address;
    QString Key;
    QString Command;
    QList<std::pair<QString, QString>> Values;
    std::chrono::milliseconds Timeout;
};

struct TAccountAnswer
{
    TAccountResult Result = TAccountResult::UnreadableAnswer;
    /// What follows the echoed token.
    QStringList Fields;
};

/// Sends one command under a fresh token and deciphers the answer. Blocks, so it is for worker threads.
TAccountAnswer AskAccountService(const TAccountRequest& request, const THTTPOptions& options,
                                 const std::stop_token& stop);
