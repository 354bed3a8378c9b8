#include "notifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>

namespace {

constexpr const char* Service = "org.freedesktop.Notifications";
constexpr const char* Path = "/org/freedesktop/Notifications";

QDBusPendingCall Call(const char* method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(Service, Path, Service, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().asyncCall(message);
}

} // namespace

TLinuxNotifier::TLinuxNotifier()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(Service, Path, Service, "ActionInvoked", this, SLOT(OnActionInvoked(uint)));
    bus.connect(Service, Path, Service, "NotificationClosed", this, SLOT(OnClosed(uint)));
}

void TLinuxNotifier::Show(const QString& name, const QString& title, const QString& body)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        emit Failed(name);
        return;
    }

    constexpr uint ReplacesNone = 0;
    constexpr int DefaultTimeout = -1;
    // Daemons read the body as markup, and it holds what a seller wrote.
    const QDBusPendingCall call =
        Call("Notify", {QCoreApplication::applicationName(), ReplacesNone, "vur-rido", title, body.toHtmlEscaped(),
                        QStringList{"default", ""}, QVariantMap{{"suppress-sound", true}}, DefaultTimeout});

    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, name, watcher] {
        watcher->deleteLater();
        if (const QDBusPendingReply<uint> id = *watcher; id.isValid())
            fNames.insert(id.value(), name);
        else
            emit Failed(name);
    });
}

void TLinuxNotifier::CancelAll()
{
    for (const uint id : std::exchange(fNames, {}).keys())
        Call("CloseNotification", {id});
}

void TLinuxNotifier::OnActionInvoked(uint id)
{
    if (fNames.contains(id))
        emit Clicked(fNames.value(id));
}

void TLinuxNotifier::OnClosed(uint id)
{
    fNames.remove(id);
}
