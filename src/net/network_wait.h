#pragma once

#include "base/mailbox.h"
#include "net/http.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

/// Lets a worker thread wait for Qt's network signals until they finish, fall silent for too long, run past their
/// deadline, or a stop comes.
class TNetworkWait
{
public:
    /// `deadline` ends the wait however lively the peer is; it may have been set for more waits than this one.
    TNetworkWait(std::chrono::milliseconds timeout, const QDeadlineTimer& deadline, const std::stop_token& stop);
    /// With the deadline that a request has by default.
    TNetworkWait(std::chrono::milliseconds timeout, const std::stop_token& stop)
        : TNetworkWait(timeout, QDeadlineTimer(DeadlineTimeouts * timeout, Qt::PreciseTimer), stop)
    {
    }

    /// Waits for `Finish` or a failure. It may be called again for the next stage of the work.
    void Run();
    void Finish();
    void Fail(THTTPFailure failure);

    /// The peer has shown life: the time-out begins anew, but not the deadline.
    void Prolong();

    THTTPFailure Failure() const { return fFailure; }

private:
    QEventLoop fLoop;
    QTimer fSilence;
    QTimer fDeadline;
    bool fFinished = false;
    THTTPFailure fFailure;
    /// Brings a stop, which may come from any thread, to this one.
    TMailbox fMailbox;
    // Declared last, so that it is gone before the loop that it posts to.
    std::stop_callback<std::function<void()>> fOnStop;
};
