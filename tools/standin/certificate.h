#pragma once

#include <QByteArray>

#include <openssl/ssl.h>

#include <memory>

/// A new self-signed certificate for "localhost". Its key never leaves the memory.
class TCertificate
{
public:
    TCertificate();

    /// What a client has to trust.
    const QByteArray& Pem() const { return fPem; }
    SSL_CTX* ServerContext() const { return fContext.get(); }

private:
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> fContext;
    QByteArray fPem;
};
