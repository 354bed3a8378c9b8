#include "clock.h"

#include <QTimer>

QDateTime TSystemClock::Now() const
{
    return QDateTime::currentDateTime();
}

std::chrono::milliseconds TSystemClock::Ticks() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void TSystemClock::After(std::chrono::milliseconds delay, QObject* context, std::function<void()> action)
{
    // Precise, because a coarse timer may fire early and rules such as "at most once an hour" would skip a turn.
    QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(action));
}

TTimer::TTimer(IClock& clock, std::function<void()> onTimer) : fClock(clock), fOnTimer(std::move(onTimer)) {}

void TTimer::Start(std::chrono::milliseconds interval)
{
    Wait(interval, true);
}

void TTimer::StartOnce(std::chrono::milliseconds delay)
{
    Wait(delay, false);
}

void TTimer::Stop()
{
    fWait.reset();
}

void TTimer::Wait(std::chrono::milliseconds delay, bool repeats)
{
    fWait = std::make_unique<QObject>();
    fClock.After(delay, fWait.get(), [this, delay, repeats] {
        // The context has to outlive the call that it delivers.
        const std::unique_ptr<QObject> elapsed = std::move(fWait);
        if (repeats)
            Wait(delay, true);
        // Called through a copy, so that the handler may destroy the timer.
        std::function<void()>{fOnTimer}();
    });
}
