#include "network_wait.h"

TNetworkWait::TNetworkWait(std::chrono::milliseconds timeout, const QDeadlineTimer& deadline,
                           const std::stop_token& stop)
    : fFailure(stop.stop_requested()   ? THTTPFailure::Stopped
               : deadline.hasExpired() ? THTTPFailure::TimedOut
                                       : THTTPFailure::None),
      fOnStop(stop, [this] { fMailbox.Post([this] { Fail(THTTPFailure::Stopped); }); })
{
    fSilence.setInterval(timeout);
    QObject::connect(&fSilence, &QTimer::timeout, &fLoop, [this] { Fail(THTTPFailure::TimedOut); });
    fDeadline.setSingleShot(true);
    fDeadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&fDeadline, &QTimer::timeout, &fLoop, [this] { Fail(THTTPFailure::TimedOut); });
    if (!deadline.isForever())
        fDeadline.start(std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));
}

void TNetworkWait::Run()
{
    Prolong();
    if (!fFinished && fFailure == THTTPFailure::None)
        fLoop.exec();
    fFinished = false;
}

void TNetworkWait::Finish()
{
    fFinished = true;
    fLoop.quit();
}

void TNetworkWait::Fail(THTTPFailure failure)
{
    if (fFailure == THTTPFailure::None)
        fFailure = failure;
    fLoop.quit();
}

void TNetworkWait::Prolong()
{
    fSilence.start();
}
