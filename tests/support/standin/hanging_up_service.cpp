/*
 * Listens on a localhost port that the system picks and, for each connection that the event loop
 * reports, aborts the socket without reading and counts it.
 */
#include "hanging_up_service.h"

#include <QTcpSocket>

#include <stdexcept>

THangingUpService::THangingUpService()
{
    if (!fServer.listen(QHostAddress::LocalHost))
        throw std::runtime_error("No port for the service");
    QObject::connect(&fServer, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = fServer.nextPendingConnection()) {
            socket->abort();
            socket->deleteLater();
            ++fHungUp;
        }
    });
}

QString THangingUpService::Host() const
{
    return "127.0.0.1:" + QString::number(fServer.serverPort());
}
