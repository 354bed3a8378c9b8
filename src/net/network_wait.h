#pragma once

#include "base/mailbox.h"
#include "net/http.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <deque>
#include <functional>

/// Lets a worker thread wait for Qt's network signals until they finish, fall silent for too long, fail, or a stop
/// comes.
class TNetworkWait
{
public:
    TNetworkWait(std::chrono::milliseconds timeout, const std::stop_token& stop);

    /// Waits for `Finish` or a failure. It may be called again for the next stage of the work.
    void Run();
    void Finish();
    void Fail(THTTPFailure failure);

    /// The peer has shown life: the time-out begins anew.
    void Prolong();

    THTTPFailure Failure() const { return fFailure; }

private:
    QEventLoop fLoop;
    QTimer fSilence;
    bool fFinished = false;
    THTTPFailure fFailure;
    /// Brings a stop, which may come from any thread, to this one.
    TMailbox fMailbox;
    // Declared last, so that it is gone before the loop that it posts to.
    std::stop_callback<std::function<void()>> fOnStop;
};

/// Tells a peer that makes no real progress from a slow one, as the low-speed limit of HTTP clients does: once a
/// transfer has begun, the bytes that moved over the last window are weighed on a timer against `leastBytes`, however
/// the peer paces its parts. A peer that sends a byte now and then, or a burst and then next to nothing, fails the
/// wait as timed out. A peer that sends nothing at all is one that falls silent.
class TLeastProgress
{
public:
    /// `leastBytes` 0 asks for nothing.
    TLeastProgress(TNetworkWait& wait, std::chrono::milliseconds window, qint64 leastBytes);

    /// `done` bytes of the transfer have moved. The first that move begin the weighing.
    void Moved(qint64 done);
    /// The transfer is complete: what follows is the peer's to think about, which only its silence bounds.
    void Ended();

private:
    void Weigh();

    TNetworkWait& fWait;
    const std::chrono::milliseconds fWindow;
    const qint64 fLeastBytes;
    QTimer fWeighing;
    QElapsedTimer fSinceBegun;
    qint64 fDone = 0;
    /// When the weighing looked, and how much had moved by then, from the newest look a whole window ago on.
    std::deque<std::pair<std::chrono::milliseconds, qint64>> fLooks;
};
