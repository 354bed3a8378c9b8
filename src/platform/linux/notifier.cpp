#include "notifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr const char* Service = "org.freedesktop.Notifications";
constexpr const char* Path = "/org/freedesktop/Notifications";

constexpr const char* IconName = "vur-rido";
/// Where the installation puts the icon, below a data folder.
constexpr const char* InstalledIcon = "icons/hicolor/scalable/apps/vur-rido.svg";

QDBusPendingCall Call(const char* method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(Service, Path, Service, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().asyncCall(message);
}

TNotificationIcon FindNotificationIcon()
{
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation, InstalledIcon);
    QString file = installed;
    // Where the program folder has it, in the build and in an installation outside the data folders.
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& beside : {QString("resources/app_icon.svg"), QString("../../share/") + InstalledIcon}) {
        if (file.isEmpty() && program.exists(beside))
            file = QDir::cleanPath(program.absoluteFilePath(beside));
    }
    if (file.isEmpty())
        return {IconName, {}};
    // Not every daemon looks into the icon theme, but all of them load a file.
    const QString address = QUrl::fromLocalFile(file).toString();
    return {installed.isEmpty() ? address : IconName, {{"image-path", address}}};
}

} // namespace

TLinuxNotifier::TLinuxNotifier() : fIcon(FindNotificationIcon())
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
    QVariantMap hints = fIcon.Hints;
    hints.insert("suppress-sound", true);
    const QDBusPendingCall call =
        Call("Notify", {QCoreApplication::applicationName(), ReplacesNone, fIcon.AppIcon, title, body.toHtmlEscaped(),
                        QStringList{"default", ""}, hints, DefaultTimeout});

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
