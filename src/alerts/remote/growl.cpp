#include "growl.h"

#include "base/clock.h"
#include "base/text.h"
#include "net/network_wait.h"

#include <QNetworkProxy>
#include <QTcpSocket>

namespace {

const QString ApplicationName = QStringLiteral("VUR Rido");
const QString NotificationName = QStringLiteral("Information");
constexpr auto ListenerTimeout = 1500ms;

struct TListener
{
    QString Address;
    int Port;
};

TListener ListenerOf(const TProperties& settings)
{
    return settings.IsNetworkNotification ? TListener{settings.GrowlHost, settings.GrowlPort}
                                          : TListener{"127.0.0.1", DefaultGrowlPort};
}

/// Only CR LF ends a header, so a text keeps its other line breaks.
QString Header(const QString& name, QString value)
{
    return name + ": " + value.replace("\r\n", " ");
}

void Deliver(const TListener& listener, const QByteArray& message, const std::stop_token& stop)
{
    TNetworkWait wait(ListenerTimeout, stop);
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    QObject::connect(&socket, &QTcpSocket::connected, [&] {
        wait.Prolong();
        socket.write(message);
        socket.disconnectFromHost();
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&wait] { wait.Finish(); });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, [&wait] { wait.Fail(THTTPFailure::Unreachable); });
    socket.connectToHost(listener.Address, static_cast<quint16>(listener.Port));
    wait.Run();
}

} // namespace

TGrowlNotification::TGrowlNotification(const TPropertiesHandling& settings) : fSettings(settings)
{
    RegisterApplication();
}

void TGrowlNotification::RegisterApplication()
{
    if (fSettings.GetProperties().NotificationType != ntGrowl)
        return;
    Send({"GNTP/1.0 REGISTER NONE", Header("Application-Name", ApplicationName), Header("Notifications-Count", "1"), "",
          Header("Notification-Name", NotificationName), Header("Notification-Display-Name", ApplicationName),
          Header("Notification-Enabled", "YES")});
}

void TGrowlNotification::SendNotification(const QString& title, const QString& description)
{
    Send({"GNTP/1.0 NOTIFY NONE", Header("Application-Name", ApplicationName),
          Header("Notification-Name", NotificationName), Header("Notification-Title", title),
          Header("Notification-Text", description)});
}

void TGrowlNotification::Send(const QStringList& lines)
{
    const QByteArray message = JoinLines(lines + QStringList{""}).toUtf8();
    fWorker.Run(std::bind_front(Deliver, ListenerOf(fSettings.GetProperties()), message));
}
