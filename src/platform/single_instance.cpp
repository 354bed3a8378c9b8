#include "single_instance.h"

#include "base/encoding.h"
#include "platform/log.h"

#include <QDir>
#include <QLocalSocket>

namespace {

constexpr std::chrono::milliseconds TimeToWriteLock(100);
constexpr int SendTimeoutMs = 2000;
constexpr qint64 MaxPayloadSize = 4096;
constexpr qsizetype MaxSocketPathSize = 90;

QString SocketPath(const TFolders& folders)
{
    const QString path = folders.UserFile("instance.socket");
    return path.toUtf8().size() <= MaxSocketPathSize ? path : QDir::temp().filePath("vurplus-" + GetMD5(path));
}

bool CanBeRemoved(const QString& path)
{
    return QFileInfo(QFileInfo(path).path()).isWritable();
}

} // namespace

TSingleInstance::TSingleInstance(const TFolders& folders)
    : fSocketPath(SocketPath(folders)), fLock(folders.UserFile("instance.lock"))
{
    // A crash can leave a file that names no process, and only its age gives that away. The lock of a process that
    // lives is safe at any age, because the system holds it.
    fLock.setStaleLockTime(TimeToWriteLock);
    fServer.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&fServer, &QLocalServer::newConnection, this, &TSingleInstance::Accept);
}

bool TSingleInstance::Acquire(std::chrono::milliseconds patience)
{
    if (!fLock.tryLock(patience))
        return fLock.error() != QLockFile::LockFailedError || !CanBeRemoved(fLock.fileName());

    QLocalServer::removeServer(fSocketPath);
    if (!fServer.listen(fSocketPath))
        qCWarning(LogPlatform) << "No hand-over from other processes:" << fServer.errorString();
    return true;
}

bool TSingleInstance::Send(const QByteArray& payload) const
{
    QLocalSocket socket;
    socket.connectToServer(fSocketPath);
    if (!socket.waitForConnected(SendTimeoutMs))
        return false;
    return payload.isEmpty() || (socket.write(payload) == payload.size() && socket.waitForBytesWritten(SendTimeoutMs));
}

void TSingleInstance::Accept()
{
    while (QLocalSocket* socket = fServer.nextPendingConnection()) {
        // A payload ends where its sender closes the connection.
        connect(socket, &QLocalSocket::readyRead, socket, [socket] {
            if (socket->bytesAvailable() > MaxPayloadSize) {
                socket->disconnect();
                socket->deleteLater();
            }
        });
        connect(socket, &QLocalSocket::readChannelFinished, this, [this, socket] {
            socket->disconnect();
            socket->deleteLater();
            if (const QByteArray payload = socket->readAll(); payload.isEmpty())
                emit StartedAgain();
            else
                emit PayloadReceived(payload);
        });
    }
}
