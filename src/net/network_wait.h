#pragma once

#include "base/mailbox.h"
#include "net/http.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>

/// Lets a worker thread wait for Qt's network signals until they finish, fall silent for too long, or a stop comes.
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
