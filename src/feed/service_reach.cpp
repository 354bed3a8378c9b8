#include "service_reach.h"

TServiceReach::TServiceReach(IClock& clock) : fClock(clock), fCheck(clock, [this] { Check(); }) {}

void TServiceReach::Begin()
{
    fLastAnswer = fClock.Ticks();
    fHasMissed = false;
    Arm();
}

void TServiceReach::Pause()
{
    fHasMissed = false;
    fOnTheirWay.clear();
    fCheck.Stop();
}

void TServiceReach::PollBegins(const void* job)
{
    fOnTheirWay[job] = fClock.Ticks();
    Arm();
}

void TServiceReach::PollEnded(const void* job, bool asked, bool isAnswered)
{
    fOnTheirWay.erase(job);
    if (isAnswered) {
        fLastAnswer = fClock.Ticks();
        fHasMissed = false;
        Set(true);
    } else if (asked) {
        fHasMissed = true;
    }
    Arm();
}

void TServiceReach::Forget(const void* job)
{
    fOnTheirWay.erase(job);
    Arm();
}

void TServiceReach::Arm()
{
    // A poll on its way counts as missed once it has been on its way for a patience.
    std::optional<std::chrono::milliseconds> missedSince;
    if (fHasMissed)
        missedSince = fLastAnswer;
    for (const auto& [job, sent] : fOnTheirWay)
        missedSince = std::min(missedSince.value_or(sent), std::max(sent, fLastAnswer));
    if (!missedSince) {
        fCheck.Stop();
        return;
    }
    fCheck.StartOnce(std::max(*missedSince + Patience - fClock.Ticks(), std::chrono::milliseconds(0)));
}

void TServiceReach::Check()
{
    const std::chrono::milliseconds now = fClock.Ticks();
    const bool hasLongOnItsWay =
        std::ranges::any_of(fOnTheirWay, [&](const auto& onItsWay) { return now - onItsWay.second >= Patience; });
    if ((fHasMissed || hasLongOnItsWay) && now - fLastAnswer >= Patience)
        return Set(false);
    Arm();
}

void TServiceReach::Set(bool isReached)
{
    if (std::exchange(fIsReached, isReached) != isReached)
        emit Changed(isReached);
}
