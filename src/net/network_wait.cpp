#include "network_wait.h"

TNetworkWait::TNetworkWait(std::chrono::milliseconds timeout, const std::stop_token& stop)
    : fFailure(stop.stop_requested() ? THTTPFailure::Stopped : THTTPFailure::None),
      fOnStop(stop, [this] { fMailbox.Post([this] { Fail(THTTPFailure::Stopped); }); })
{
    fSilence.setInterval(timeout);
    QObject::connect(&fSilence, &QTimer::timeout, &fLoop, [this] { Fail(THTTPFailure::TimedOut); });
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

TLeastProgress::TLeastProgress(TNetworkWait& wait, std::chrono::milliseconds window, qint64 leastBytes)
    : fWait(wait), fWindow(window), fLeastBytes(leastBytes)
{
}

void TLeastProgress::Moved(qint64 done)
{
    if (fLeastBytes == 0 || done == 0)
        return;
    if (!fSinceWindowBegan.isValid()) {
        fSinceWindowBegan.start();
        return;
    }
    if (std::chrono::milliseconds(fSinceWindowBegan.elapsed()) < fWindow)
        return;
    if (done - fDoneWhenWindowBegan < fLeastBytes)
        return fWait.Fail(THTTPFailure::TimedOut);
    fSinceWindowBegan.start();
    fDoneWhenWindowBegan = done;
}
