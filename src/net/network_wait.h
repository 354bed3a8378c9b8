#pragma once

#include "base/mailbox.h"
#include "net/http.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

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
/// transfer has begun, every window must move at least `leastBytes` of it. A peer that sends a byte now and then, never
/// silent for long, fails the wait as timed out. Each part that moves is weighed as it comes, so the wait needs no
/// timer of its own: a peer that sends nothing at all is one that falls silent.
class TLeastProgress
{
public:
    /// `leastBytes` 0 asks for nothing.
    TLeastProgress(TNetworkWait& wait, std::chrono::milliseconds window, qint64 leastBytes);

    /// `done` bytes of the transfer have moved.
    void Moved(qint64 done);

private:
    TNetworkWait& fWait;
    const std::chrono::milliseconds fWindow;
    const qint64 fLeastBytes;
    QElapsedTimer fSinceWindowBegan;
    qint64 fDoneWhenWindowBegan = 0;
};
