#pragma once

#include "certificate.h"
#include "exchange.h"

#include <functional>
#include <memory>

/// Speaks HTTP and HTTPS on one loopback port: the one asked for while it is free, else one that the system picks. It
/// has to be one port, because the data server is a host and port to which the client adds either protocol.
class TListener
{
public:
    explicit TListener(const TCertificate& certificate, int wishedPort = 0);
    ~TListener();

    int Port() const;

    /// Serves for as long as the program runs. Every connection has a thread of its own, on which `serve` is called.
    void Start(std::function<TAnswer(TRequest)> serve);

private:
    class TServer;
    std::unique_ptr<TServer> fServer;
};
