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

namespace {

/// How many times a window the weighing looks: a peer is cut off at most a tenth of a window after it fell short.
constexpr int LooksPerWindow = 10;

} // namespace

TLeastProgress::TLeastProgress(TNetworkWait& wait, std::chrono::milliseconds window, qint64 leastBytes)
    : fWait(wait), fWindow(window), fLeastBytes(leastBytes)
{
    fWeighing.setInterval(std::max(window / LooksPerWindow, std::chrono::milliseconds(1)));
    QObject::connect(&fWeighing, &QTimer::timeout, &fWeighing, [this] { Weigh(); });
}

void TLeastProgress::Moved(qint64 done)
{
    fDone = done;
    if (fLeastBytes == 0 || done == 0 || fSinceBegun.isValid())
        return;
    // What came in the first part counts to the first window.
    fSinceBegun.start();
    fLooks.emplace_back(0, 0);
    fWeighing.start();
}

void TLeastProgress::Ended()
{
    fWeighing.stop();
}

void TLeastProgress::Weigh()
{
    // A timer may fire late, so each window reaches back to a look at least a whole window ago, never less.
    const std::chrono::milliseconds now(fSinceBegun.elapsed());
    fLooks.emplace_back(now, fDone);
    while (fLooks.size() > 1 && fLooks[1].first <= now - fWindow)
        fLooks.pop_front();
    const auto& [then, doneThen] = fLooks.front();
    if (then <= now - fWindow && fDone - doneThen < fLeastBytes) {
        fWeighing.stop();
        fWait.Fail(THTTPFailure::TimedOut);
    }
}
