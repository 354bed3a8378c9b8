/*
 * Takes in notifications over TCP and hands them out through the "growl" control order. Both
 * servers share one handler and one list of messages.
 */
#include "growl.h"

#include <QTcpSocket>

#include <iostream>

namespace {

const bool Registered = TSite::Register<TGrowlListener>();

constexpr quint16 GrowlPort = 23053;

} // namespace

TGrowlListener::TGrowlListener(TSite& site) : fSite(site)
{
    Listen(fServer, 0);
    // The port is known only once the server listens, so Listen has to come first.
    site.Control("growl", [this, port = fServer.serverPort()](const QJsonObject&) {
        return QJsonObject{{"port", port}, {"messages", fMessages}};
    });
}

void TGrowlListener::PlayLocalListener()
{
    Listen(fLocalServer, GrowlPort);
}

void TGrowlListener::Listen(QTcpServer& server, quint16 port)
{
    server.listen(QHostAddress::LocalHost, port);
    QObject::connect(&server, &QTcpServer::newConnection, [this, &server] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::disconnected, [this, socket] {
            // Nothing is read until the sender disconnects; the buffer then holds the whole
            // message, which is kept only if it ends with an empty line.
            const QByteArray message = socket->readAll();
            socket->deleteLater();
            if (!message.startsWith("GNTP/1.0 ") || !message.endsWith("\r\n\r\n"))
                return;
            if (fLocalServer.isListening())
                std::cerr << message.toStdString();
            const auto lock = fSite.Lock();
            fMessages << QString::fromUtf8(message);
        });
    });
}
