/*
 * Tests the Linux side of the platform layer: notifications over a session bus, starting programs,
 * the autostart entry and the termination signal. Surroundings are built for real, with buses and
 * a display of their own, small shell scripts in place of the desktop's programs, and environment
 * variables that point to temporary folders. Where a test changes such a variable, it does so
 * before it uses the platform. Scripts report what they met through files, for which the test then
 * waits.
 */
#include "base/files.h"
#include "platform/environment.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "support/testing.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QProcess>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace {

// Used both as the name of the service on the bus and as that of its interface.
constexpr const char* Notifications = "org.freedesktop.Notifications";
constexpr const char* NotificationsPath = "/org/freedesktop/Notifications";

/// A notification daemon that gives every notification the id 7.
class TRecordingDaemon : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override { return {}; }

    // Receives each call to the path, whatever its method, and keeps the arguments. The reply is
    // an unsigned number because the type of a notification's id on the bus is a 32-bit unsigned
    // integer.
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override
    {
        Calls << call.arguments();
        return bus.send(call.createReply(7U));
    }

    QList<QVariantList> Calls;
};

/// An X display and a session bus of its own, with a real notification daemon on them.
class TNotificationDesktop
{
public:
    TNotificationDesktop()
    {
        // With -displayfd the server picks a free display and writes its number to its output,
        // from where it is read below; a fixed number could clash with a running one.
        fDisplay.start("Xvfb", {"-displayfd", "1", "-screen", "0", "320x240x24", "-nolisten", "tcp"});
        fBus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (!fDisplay.waitForReadyRead() || !fBus.waitForReadyRead())
            throw std::runtime_error("No display or no bus");
        // Must be set before the first use of sessionBus(), which connects once and then keeps its
        // connection.
        qputenv("DBUS_SESSION_BUS_ADDRESS", fBus.readLine().trimmed());

        // Copied after the bus address was set, so the daemon inherits it and joins the same bus.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", ":" + fDisplay.readLine().trimmed());
        fDaemon.setProcessEnvironment(environment);
        // An empty configuration keeps the settings of the machine's user out of the test.
        fDaemon.start("dunst", {"-config", fFolder.Write("dunstrc", "")});
        // The process may run before it has taken its name on the bus, and until then a
        // notification would not reach it.
        if (!WaitUntil([] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(Notifications); }))
            throw std::runtime_error("The daemon did not start");
    }

    ~TNotificationDesktop()
    {
        // Ends the daemon before the bus and the display that it uses, and waits for each so that
        // no process is left over.
        for (QProcess* process : {&fDaemon, &fBus, &fDisplay}) {
            process->kill();
            process->waitForFinished();
        }
    }

    /// Closes what the daemon shows, and answers the icon files that it loaded for each, newest first.
    static QStringList ShownIcons()
    {
        const auto call = [](const char* method) {
            return QDBusConnection::sessionBus().call(
                QDBusMessage::createMethodCall(Notifications, NotificationsPath, "org.dunstproject.cmd0", method));
        };
        // The history lists only what is no longer shown, so everything is closed before it is
        // read.
        call("NotificationCloseAll");
        // If the call fails there is no first argument, and value(0) gives an empty variant
        // instead of reading past the end.
        const auto history = call("NotificationListHistory").arguments().value(0).value<QDBusArgument>();
        QStringList icons;
        history.beginArray();
        while (!history.atEnd()) {
            QVariantMap notification;
            history >> notification;
            icons << notification.value("icon_path").toString();
        }
        history.endArray();
        return icons;
    }

private:
    const TTempFolder fFolder;
    QProcess fDisplay;
    QProcess fBus;
    QProcess fDaemon;
};

} // namespace

TEST(Linux, ANotificationReachesTheDaemonAndItsClickComesBack)
{
    QProcess bus;
    bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    // Ends the bus also when an assertion returns from the test early.
    const auto endBus = qScopeGuard([&] {
        bus.kill();
        bus.waitForFinished();
    });
    ASSERT_TRUE(bus.waitForReadyRead());
    const QByteArray address = bus.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    TRecordingDaemon daemon;
    // A connection of its own, apart from the session connection of the platform, so that calls
    // and signals really cross the bus.
    QDBusConnection daemonBus = QDBusConnection::connectToBus(address, "daemon");
    // The object is registered before the name, so whoever finds the service also finds something
    // that answers.
    ASSERT_TRUE(daemonBus.registerVirtualObject(NotificationsPath, &daemon) &&
                daemonBus.registerService(Notifications));

    const auto platform = CreateNativePlatform();
    QString clicked;
    QObject::connect(&platform->Notifier(), &ISystemNotifier::Clicked, [&](const QString& name) { clicked = name; });
    platform->Notifier().Show("VURNotify_1_5", "VW Golf", "<b>9.000</b> EUR");

    // The click is sent anew in each round. It counts only once the platform has learned from the
    // reply that its notification has id 7, and one that came earlier would be lost.
    ASSERT_TRUE(WaitUntil([&] {
        daemonBus.send(QDBusMessage::createSignal(NotificationsPath, Notifications, "ActionInvoked")
                       << 7U << "default");
        return !clicked.isEmpty();
    }));
    EXPECT_EQ(clicked, "VURNotify_1_5");
    // Arguments 3 and 4 of the call are the title and the text. Notification daemons may read
    // markup in the text, so its angle brackets must arrive escaped to be shown as they are.
    EXPECT_EQ(daemon.Calls.value(0).mid(3, 2), QVariantList({"VW Golf", "&lt;b&gt;9.000&lt;/b&gt; EUR"}));
}

TEST(Linux, ADaemonShowsTheIconOfTheProgramFromTheBuildAndInstalled)
{
    const TTempFolder data;
    // Both search paths lead to folders without icons, so at first only the icon beside the built
    // program can be found.
    qputenv("XDG_DATA_HOME", data.Path("home").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", data.Path("share").toLocal8Bit());
    const TNotificationDesktop desktop;
    const QString built = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/resources/app_icon.svg");
    const QString installed = data.Path("share/icons/hicolor/scalable/apps/vur-rido.svg");

    const auto show = [](int count) {
        // A new platform for each notification, so that the icon installed in between is looked
        // for again.
        const auto platform = CreateNativePlatform();
        platform->Notifier().Show("VURNotify_1_5", "VW Golf", "9.000 EUR");
        // The daemon's history grows over the test, hence 1 after the first notification and 2
        // after the second.
        return WaitUntil([count] { return TNotificationDesktop::ShownIcons().size() == count; });
    };
    ASSERT_TRUE(show(1));
    // As the installation lays it down.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).path()) && QFile::copy(built, installed));
    ASSERT_TRUE(show(2));
    // The newest comes first: the installed icon is preferred once it exists, and before that the
    // one from the build served.
    EXPECT_EQ(TNotificationDesktop::ShownIcons(), (QStringList{installed, built}));
}

TEST(Linux, WhatTheDesktopLacksIsAFailure)
{
    const TTempFolder nothing;
    // With empty folders in place of the system's, no program is registered for any kind of link.
    for (const char* variable : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
        qputenv(variable, nothing.Path().toLocal8Bit());
    qunsetenv("BROWSER");
    const auto platform = CreateNativePlatform();
    IDesktop& desktop = platform->Desktop();

    EXPECT_EQ(desktop.OpenLink("tel:%2B49221"), TStart::Refused);
    EXPECT_FALSE(desktop.OpenWebAddress("https://www.example.com/"));
    // A file address is not a web address and fails here like the missing browser does.
    EXPECT_FALSE(desktop.OpenWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(desktop.SendEMail({.Subject = "Exposé"}));
    EXPECT_FALSE(desktop.StartProgram(nothing.Path("dialer"), {"49221"}));
    EXPECT_FALSE(desktop.StartRemoteDesktop({nothing.Path()}));
    // Returns nothing to check; the call only has to come back although the file does not exist.
    platform->Sounds().Play(nothing.Path("alert.wav"));
}

TEST(Linux, WhatTheDesktopStartsMakesItsFilesAsTheDesktopWould)
{
    const TTempFolder folder;
    // A telephone program, the desktop's opener and its mail starter, each of which makes a file beside itself.
    const QStringList programs = {"dialer", "xdg-open", "xdg-email"};
    for (const QString& program : programs) {
        // Each script leaves an empty file named after itself, whose permissions show the mask
        // that it was started with.
        const QString path = folder.Write("bin/" + program, "#!/bin/sh\ntouch \"$0.made\"\n");
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // Placed first, so that these scripts are found before any real programs of the same name.
    qputenv("PATH", (folder.Path("bin") + u':' + qEnvironmentVariable("PATH")).toLocal8Bit());
    folder.Write("mimeapps.list", "[Default Applications]\nx-scheme-handler/tel=dialer.desktop\n"
                                  "x-scheme-handler/mailto=mail.desktop\n");
    qputenv("XDG_CONFIG_DIRS", folder.Path().toLocal8Bit());
    // Sets the mask that a desktop usually has, whatever that of the test run is; the guard puts
    // the old one back.
    const mode_t before = ::umask(022);
    const auto restore = qScopeGuard([before] { ::umask(before); });
    const TFolders folders{"", folder.Path("data")};
    ASSERT_TRUE(folders.CreateUserFolder());
    // From here on this process makes files for their owner only, which the programs it starts
    // must not inherit.
    ASSERT_EQ(folders.KeepToOwner(), QStringList());

    const auto platform = CreateNativePlatform();
    IDesktop& desktop = platform->Desktop();
    const auto made = [&](const QString& program) {
        const QString file = folder.Path("bin/" + program + ".made");
        return WaitUntil([&] { return QFile::exists(file); }) ? QFile::permissions(file) & ~QFile::ExeUser
                                                              : QFile::Permissions();
    };
    // With the mask 022 the 666 that touch asks for becomes 644: the owner reads and writes, all
    // others read. Qt lists the current user apart from the owner, so both appear.
    const QFile::Permissions desktops =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(desktop.StartProgram(folder.Path("bin/dialer"), {"+49221"}));
    EXPECT_EQ(made("dialer"), desktops);
    ASSERT_EQ(desktop.OpenLink("tel:%2B49221"), TStart::Started);
    EXPECT_EQ(made("xdg-open"), desktops);
    ASSERT_TRUE(desktop.SendEMail({.To = "anna@example.com"}));
    EXPECT_EQ(made("xdg-email"), desktops);
    ASSERT_TRUE(WriteFile(folders.UserFile("own.ini"), "[a]"));
    // Our own file, made after the programs were started, is still closed to group and others:
    // starting them has not widened the mask of this process.
    EXPECT_EQ(QFile::permissions(folders.UserFile("own.ini")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST(Linux, WhatTheSystemCannotRunIsNoStart)
{
    const TTempFolder folder;
    qputenv("PATH", (folder.Path("bin") + u':' + qEnvironmentVariable("PATH")).toLocal8Bit());
    folder.Write("mimeapps.list", "[Default Applications]\nx-scheme-handler/tel=dialer.desktop\n"
                                  "x-scheme-handler/mailto=mail.desktop\n");
    qputenv("XDG_CONFIG_DIRS", folder.Path().toLocal8Bit());
    const TFolders folders{folder.Path("bin"), folder.Path("data")};
    const auto platform = CreateNativePlatform();
    IDesktop& desktop = platform->Desktop();
    // Writes the same content over all four programs, so that each way of starting meets the same
    // obstacle.
    const auto install = [&](const QByteArray& content) {
        for (const char* program : {"dialer", "xdg-open", "xdg-email", "remote-support"}) {
            const QString path = folder.Write(QString("bin/") + program, content);
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
    };

    // The header of a program for another machine, a 64-bit ARM.
    const QByteArray foreign = QByteArray::fromHex("7f454c46020101000000000000000000"
                                                   "0200b700"
                                                   "01000000") +
                               QByteArray(40, '\0');
    // Each says why, in the system's words.
    const std::tuple<const char*, QByteArray, QString> programs[] = {
        {"a script without its interpreter", "#!/nonexistent/interpreter -x\ntouch \"$0.made\"\n",
         "No such file or directory: /nonexistent/interpreter -x"},
        {"a program of another machine", foreign, "Exec format error"},
        {"a text file", "touch \"$0.made\"\n", "Exec format error"},
    };
    for (const auto& [kind, content, reason] : programs) {
        install(content);
        const TStatus started = desktop.StartProgram(folder.Path("bin/dialer"), {"+49221"});
        ASSERT_FALSE(started) << kind;
        // The reason reaches the caller although the failure occurs only when the system tries to
        // load the program.
        EXPECT_EQ(started.Error().Message, reason) << kind;
        // The bare name is looked up through PATH and has to fail in the same way as the full
        // path.
        EXPECT_FALSE(desktop.StartProgram("dialer", {"+49221"})) << kind;
        EXPECT_FALSE(desktop.RequestCall("+49 221")) << kind;
        EXPECT_EQ(desktop.OpenLink("mailto:anna@example.com"), TStart::Refused) << kind;
        EXPECT_FALSE(desktop.OpenFile(folder.Path("mimeapps.list"))) << kind;
        EXPECT_FALSE(desktop.SendEMail({.To = "anna@example.com"})) << kind;
        EXPECT_FALSE(desktop.StartRemoteDesktop(folders)) << kind;
    }
    // Written without the right to execute, so the file exists but permission is denied.
    const QString notExecutable = folder.Write("bin/notes", "#!/bin/sh\n");
    for (const auto& [program, reason] :
         {std::pair{folder.Path("bin"), "Is a directory"}, std::pair{notExecutable, "Permission denied"},
          std::pair{folder.Path("bin/none"), "No such file or directory"},
          std::pair{QString("none"), "No such file or directory"}}) {
        const TStatus started = desktop.StartProgram(program, {"+49221"});
        ASSERT_FALSE(started) << program;
        EXPECT_EQ(started.Error().Message, reason) << program;
    }

    // One argument may be 128 KiB long at the most.
    install("#!/bin/sh\n");
    // With 200,000 letters the link exceeds the 131,072 bytes of one argument and is reported as
    // too long, not as refused. Its first 100,000 characters fit and start the opener.
    const QString mail = "mailto:" + QString(200'000, u'a') + "@example.com";
    EXPECT_EQ(desktop.OpenLink(mail), TStart::TooLong);
    EXPECT_EQ(desktop.OpenLink(mail.first(100'000)), TStart::Started);
    // Nothing was read as a script by a shell either.
    EXPECT_EQ(QDir(folder.Path("bin")).entryList({"*.made"}), QStringList());
}

TEST(Linux, WhatTheDesktopStartsHoldsNoneOfOurFiles)
{
    const TTempFolder folder;
    // What the browser engine keeps open for its children to take over: a file of its storage and a socket to one.
    const QString storage = folder.Write("storage/LOCK", "");
    // Opened without O_CLOEXEC, like the sockets below, so a started program would inherit these
    // descriptors unless the platform prevents it.
    const int file = ::open(QFile::encodeName(storage).constData(), O_RDWR);
    int sockets[2] = {-1, -1};
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    const auto close = qScopeGuard([&] {
        for (const int descriptor : {file, sockets[0], sockets[1]})
            ::close(descriptor);
    });
    ASSERT_GE(file, 0);
    // The script lists its own open descriptors. It writes to another name and renames the file at
    // the end, so once the awaited file exists it is complete.
    const QString program =
        folder.Write("bin/dialer", "#!/bin/sh\nls -l /proc/$$/fd/ > \"$0.part\" && mv \"$0.part\" \"$0.fds\"\n");
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const auto platform = CreateNativePlatform();
    ASSERT_TRUE(platform->Desktop().StartProgram(program, {"+49221"}));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(program + ".fds"); }));
    const QString open = QString::fromLocal8Bit(ReadFile(program + ".fds").ValueOr({}));
    // The list shows each descriptor with its target, so an inherited file would appear with its
    // path and a socket as "socket:".
    EXPECT_FALSE(open.contains(storage)) << open;
    EXPECT_FALSE(open.contains("socket:")) << open;
}

TEST(Linux, WhatTheDesktopStartsRunsWithTheDesktopsEnvironment)
{
    const TTempFolder folder;
    // The dealer's own switches for the browser engine, to which the program adds its own, and one that only it sets.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--force-dark-mode");
    qunsetenv("QT_QUICK_BACKEND");
    // The first call for a variable has to remember the value found, here --force-dark-mode, for
    // the programs started later.
    SetOwnEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS", "--proxy-server=127.0.0.1:3128 --force-dark-mode");
    SetOwnEnvironmentVariable("QT_QUICK_BACKEND", "software");
    // A second value for the same variable must not make the first of ours pass for the desktop's;
    // the remembered value stays the one from before both.
    SetOwnEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS", "--lang=de");
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), "--lang=de");
    EXPECT_EQ(qgetenv("QT_QUICK_BACKEND"), "software");
    const QString program = folder.Write("bin/dialer", "#!/bin/sh\nenv > \"$0.part\" && mv \"$0.part\" \"$0.env\"\n");
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const auto platform = CreateNativePlatform();
    ASSERT_TRUE(platform->Desktop().StartProgram(program, {"+49221"}));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(program + ".env"); }));
    const QByteArrayList variables = ReadFile(program + ".env").ValueOr({}).split('\n');
    EXPECT_TRUE(variables.contains("QTWEBENGINE_CHROMIUM_FLAGS=--force-dark-mode"));
    EXPECT_TRUE(variables.contains("HOME=" + qgetenv("HOME")));
    // A variable that the desktop did not have must be absent for the program, not merely empty,
    // and no value of ours may appear under any name.
    EXPECT_FALSE(std::ranges::any_of(variables, [](const QByteArray& variable) {
        return variable.startsWith("QT_QUICK_BACKEND=") || variable.contains("--lang=de");
    }));
}

TEST(Linux, TheAutostartEntryComesAndGoes)
{
    // The entry belongs in the user's configuration folder, which the test run names in this
    // variable.
    const QString entry = qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/vur-rido.desktop";
    const auto platform = CreateNativePlatform();

    ASSERT_TRUE(platform->Desktop().SetAutostart(true));
    // The path of the program stands in quotes, so that a blank in it does not split the command.
    EXPECT_TRUE(ReadFile(entry)->contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8()));
    ASSERT_TRUE(platform->Desktop().SetAutostart(false));
    EXPECT_FALSE(QFile::exists(entry));
}

TEST(Linux, ATerminationSignalEndsTheSession)
{
    // The platform must exist before the signal is raised: by default SIGTERM would end the test
    // process itself.
    const auto platform = CreateNativePlatform();
    bool ends = false;
    QObject::connect(&platform->Events(), &ISystemEvents::SessionEnding, [&] { ends = true; });
    std::raise(SIGTERM);
    // The event may come only after the signal handler has returned, once events are delivered
    // again, so the test waits for it.
    EXPECT_TRUE(WaitUntil([&] { return ends; }));
}
