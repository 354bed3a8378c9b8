#include "base/files.h"
#include "platform/platform.h"
#include "support/testing.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>

#include <csignal>

namespace {

constexpr const char* Notifications = "org.freedesktop.Notifications";
constexpr const char* NotificationsPath = "/org/freedesktop/Notifications";

/// A notification daemon that gives every notification the id 7.
class TRecordingDaemon : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override
    {
        Calls << call.arguments();
        return bus.send(call.createReply(7U));
    }

    QList<QVariantList> Calls;
};

} // namespace

TEST(Linux, ANotificationReachesTheDaemonAndItsClickComesBack)
{
    QProcess bus;
    bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    const auto endBus = qScopeGuard([&] {
        bus.kill();
        bus.waitForFinished();
    });
    ASSERT_TRUE(bus.waitForReadyRead());
    const QByteArray address = bus.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    TRecordingDaemon daemon;
    QDBusConnection daemonBus = QDBusConnection::connectToBus(address, "daemon");
    ASSERT_TRUE(daemonBus.registerVirtualObject(NotificationsPath, &daemon) &&
                daemonBus.registerService(Notifications));

    const auto platform = CreateNativePlatform();
    QString clicked;
    QObject::connect(&platform->Notifier(), &ISystemNotifier::Clicked, [&](const QString& name) { clicked = name; });
    platform->Notifier().Show("VURNotify_1_5", "VW Golf", "<b>9.000</b> EUR");

    ASSERT_TRUE(WaitUntil([&] {
        daemonBus.send(QDBusMessage::createSignal(NotificationsPath, Notifications, "ActionInvoked")
                       << 7U << "default");
        return !clicked.isEmpty();
    }));
    EXPECT_EQ(clicked, "VURNotify_1_5");
    EXPECT_EQ(daemon.Calls.value(0).mid(3, 2), QVariantList({"VW Golf", "&lt;b&gt;9.000&lt;/b&gt; EUR"}));
}

TEST(Linux, WhatTheDesktopLacksIsAFailure)
{
    const TTempFolder nothing;
    for (const char* variable : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
        qputenv(variable, nothing.Path().toLocal8Bit());
    qunsetenv("BROWSER");
    const auto platform = CreateNativePlatform();
    IDesktop& desktop = platform->Desktop();

    EXPECT_FALSE(desktop.OpenLink("tel:%2B49221"));
    EXPECT_FALSE(desktop.OpenWebAddress("https://www.example.com/"));
    EXPECT_FALSE(desktop.OpenWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(desktop.SendEMail({.Subject = "Exposé"}));
    EXPECT_FALSE(desktop.StartProgram(nothing.Path("dialer"), {"49221"}));
    EXPECT_FALSE(desktop.StartRemoteDesktop({nothing.Path()}));
    platform->Sounds().Play(nothing.Path("alert.wav"));
}

TEST(Linux, TheAutostartEntryComesAndGoes)
{
    const QString entry = qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/vur-rido.desktop";
    const auto platform = CreateNativePlatform();

    ASSERT_TRUE(platform->Desktop().SetAutostart(true));
    EXPECT_TRUE(ReadFile(entry)->contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8()));
    ASSERT_TRUE(platform->Desktop().SetAutostart(false));
    EXPECT_FALSE(QFile::exists(entry));
}

TEST(Linux, ATerminationSignalEndsTheSession)
{
    const auto platform = CreateNativePlatform();
    bool ends = false;
    QObject::connect(&platform->Events(), &ISystemEvents::SessionEnding, [&] { ends = true; });
    std::raise(SIGTERM);
    EXPECT_TRUE(WaitUntil([&] { return ends; }));
}
