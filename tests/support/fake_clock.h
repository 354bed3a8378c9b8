#pragma once

#include "base/clock.h"

#include <QPointer>

#include <atomic>
#include <map>
#include <optional>

/// A clock that stands still until a test moves it.
class TFakeClock final : public IClock
{
public:
    explicit TFakeClock(const QDateTime& start = QDateTime({2026, 3, 10}, {9, 30}));

    /// Lets time pass, calling everything that falls due at its own moment.
    void Advance(std::chrono::milliseconds span);
    /// How long it is until the next call that is still wanted falls due, if one waits.
    std::optional<std::chrono::milliseconds> UntilNextCall();

    QDateTime Now() const override;
    std::chrono::milliseconds Ticks() const override;
    void After(std::chrono::milliseconds delay, QObject* context, std::function<void()> action) override;

private:
    struct TCall
    {
        QPointer<QObject> Context;
        std::function<void()> Action;
    };

    const qint64 fStartMs;
    std::atomic<std::chrono::milliseconds> fElapsed{};
    std::multimap<std::chrono::milliseconds, TCall> fCalls;
};
