#include "system_events.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include <sys/eventfd.h>

#include <csignal>

namespace {

constexpr int EndingSignals[] = {SIGTERM, SIGINT};

/// A signal handler may do next to nothing, so it only wakes the event loop through this descriptor.
int SignalEvent()
{
    static const int descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return descriptor;
}

} // namespace

TLinuxSystemEvents::TLinuxSystemEvents() : fSignalled(SignalEvent(), QSocketNotifier::Read)
{
    QDBusConnection::systemBus().connect("org.freedesktop.login1", "/org/freedesktop/login1",
                                         "org.freedesktop.login1.Manager", "PrepareForSleep", this,
                                         SLOT(OnPrepareForSleep(bool)));

    if (const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, &ISystemEvents::SessionEnding);

    connect(&fSignalled, &QSocketNotifier::activated, this, [this] {
        if (eventfd_t count = 0; eventfd_read(SignalEvent(), &count) == 0)
            emit SessionEnding();
    });
    for (const int number : EndingSignals)
        std::signal(number, [](int) { eventfd_write(SignalEvent(), 1); });
}

TLinuxSystemEvents::~TLinuxSystemEvents()
{
    for (const int number : EndingSignals)
        std::signal(number, SIG_DFL);
}

void TLinuxSystemEvents::OnPrepareForSleep(bool sleeps)
{
    if (sleeps)
        emit Suspending();
    else
        emit Resumed();
}
