#pragma once

#include <QUrl>

#include <optional>

/// The login for HTTP authentication, which only the server of `StartPage` gets to see.
struct TPaneLogin
{
    QUrl StartPage;
    QString Name;
    QString Password;
};

struct TPaneOptions
{
    /// When empty, the engine's automatic one: a phone's or a desktop's, by setting.
    QString UserAgent;
    bool EnableAdBlock = false;
    std::optional<TPaneLogin> UseAuth;
    /// A syntax error in a script whose address holds this text is reported as a load error.
    QString SyntaxErrorSite;
};
