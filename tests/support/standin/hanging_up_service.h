#pragma once

#include <QTcpServer>

/// A service on localhost that takes each connection and hangs up at once, as a service that is down does behind a
/// reachable address. It answers on the thread that it lives on, while that delivers its events.
class THangingUpService
{
public:
    THangingUpService();
    Q_DISABLE_COPY_MOVE(THangingUpService)

    /// "127.0.0.1:" and the port.
    QString Host() const;
    /// How many connections it has hung up on.
    int HungUp() const { return fHungUp; }

private:
    QTcpServer fServer;
    int fHungUp = 0;
};
