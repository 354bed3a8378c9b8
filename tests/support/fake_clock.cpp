#include "fake_clock.h"

TFakeClock::TFakeClock(const QDateTime& start) : fStartMs(start.toMSecsSinceEpoch()) {}

void TFakeClock::Advance(std::chrono::milliseconds span)
{
    const std::chrono::milliseconds end = fElapsed.load() + span;
    while (!fCalls.empty() && fCalls.begin()->first <= end) {
        const auto due = fCalls.extract(fCalls.begin());
        fElapsed = due.key();
        if (due.mapped().Context)
            due.mapped().Action();
    }
    fElapsed = end;
}

std::optional<std::chrono::milliseconds> TFakeClock::UntilNextCall()
{
    // A stopped timer leaves its call behind.
    while (!fCalls.empty() && !fCalls.begin()->second.Context)
        fCalls.erase(fCalls.begin());
    if (fCalls.empty())
        return std::nullopt;
    return std::max(fCalls.begin()->first - fElapsed.load(), std::chrono::milliseconds(0));
}

QDateTime TFakeClock::Now() const
{
    return QDateTime::fromMSecsSinceEpoch(fStartMs + fElapsed.load().count());
}

std::chrono::milliseconds TFakeClock::Ticks() const
{
    // A real machine has been up for a while, so a tick count of 0 is long ago.
    return 24h + fElapsed.load();
}

void TFakeClock::After(std::chrono::milliseconds delay, QObject* context, std::function<void()> action)
{
    fCalls.insert({fElapsed.load() + delay, {context, std::move(action)}});
}
