/*
 * Wraps a QTcpSocket and cuts what arrives into lines of limited length. Open makes a new socket
 * each time, and Close detaches the old one, so signals of an earlier connection cannot reach the
 * listener. Errors and overlong lines both end in Fail.
 */
#include "line_socket.h"

#include <QNetworkProxy>

TLineSocket::TLineSocket(qint64 maxLineLength) : fMaxLineLength(maxLineLength) {}

TLineSocket::~TLineSocket()
{
    Close();
}

void TLineSocket::Open(const QString& host, quint16 port)
{
    Close();
    fSocket = new QTcpSocket(this);
    fSocket->setProxy(QNetworkProxy::NoProxy);
    connect(fSocket, &QTcpSocket::connected, this, &TLineSocket::Connected);
    connect(fSocket, &QTcpSocket::readyRead, this, &TLineSocket::ReadLines);
    connect(fSocket, &QTcpSocket::errorOccurred, this, &TLineSocket::Fail);
    fSocket->connectToHost(host, port);
}

void TLineSocket::Close()
{
    // We may be inside one of its signals.
    if (QTcpSocket* socket = std::exchange(fSocket, nullptr)) {
        // Cut off first, because the socket lives on until the event loop deletes it and could
        // still signal.
        socket->disconnect(this);
        socket->deleteLater();
    }
}

void TLineSocket::Write(const QByteArray& bytes)
{
    if (fSocket)
        fSocket->write(bytes);
}

void TLineSocket::ReadLines()
{
    // fSocket is tested on each round, since a listener to LineRead may close the connection.
    while (fSocket && fSocket->canReadLine()) {
        QByteArray line = fSocket->readLine();
        line.chop(line.endsWith("\r\n") ? 2 : 1);
        if (line.size() > fMaxLineLength)
            Fail();
        else
            emit LineRead(line);
    }
    // Checks a line still without its end. The extra byte allows for a "\r" whose "\n" is yet to
    // come: with a limit of 4096, 4097 waiting bytes may still be a valid line, 4098 cannot.
    if (fSocket && fSocket->bytesAvailable() > fMaxLineLength + 1)
        Fail();
}

void TLineSocket::Fail()
{
    // Closed before the signal, so that a listener can call Open again at once.
    Close();
    emit Failed();
}
