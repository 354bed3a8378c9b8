#pragma once

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

/// The source of all time, so that tests can make ten minutes pass in none.
class IClock
{
public:
    virtual ~IClock() = default;

    /// The local date and time. Any thread may ask.
    virtual QDateTime Now() const = 0;

    /// A count that only grows, for measuring spans. Any thread may ask.
    virtual std::chrono::milliseconds Ticks() const = 0;

    /// Calls `action` once after `delay`, unless `context` is gone by then. For the thread that `context` lives on.
    virtual void After(std::chrono::milliseconds delay, QObject* context, std::function<void()> action) = 0;
};

class TSystemClock final : public IClock
{
public:
    QDateTime Now() const override;
    std::chrono::milliseconds Ticks() const override;
    void After(std::chrono::milliseconds delay, QObject* context, std::function<void()> action) override;
};

/// A timer that runs on an `IClock`, on the thread that made it.
class TTimer
{
public:
    TTimer(IClock& clock, std::function<void()> onTimer);

    /// Fires again and again. Starting a running timer begins its wait anew.
    void Start(std::chrono::milliseconds interval);
    void StartOnce(std::chrono::milliseconds delay);
    void Stop();

    bool IsActive() const { return fWait != nullptr; }

private:
    void Wait(std::chrono::milliseconds delay, bool repeats);

    IClock& fClock;
    std::function<void()> fOnTimer;
    /// The context of the pending call; dropping it cancels the call.
    std::unique_ptr<QObject> fWait;
};
