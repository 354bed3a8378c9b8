#include "service_reach.h"

TServiceReach::TServiceReach(IClock& clock) : fClock(clock), fCheck(clock, [this] { Check(); }) {}

void TServiceReach::Begin()
{
    fLastAnswer = fClock.Ticks();
    fHasMissed = false;
    fCheck.Stop();
}

void TServiceReach::Pause()
{
    fHasMissed = false;
    fCheck.Stop();
}

void TServiceReach::Polled(bool isAnswered)
{
    if (isAnswered) {
        fLastAnswer = fClock.Ticks();
        fHasMissed = false;
        fCheck.Stop();
        Set(true);
        return;
    }
    if (std::exchange(fHasMissed, true))
        return;
    fCheck.StartOnce(std::max(fLastAnswer + Patience - fClock.Ticks(), std::chrono::milliseconds(0)));
}

void TServiceReach::Check()
{
    if (fHasMissed && fClock.Ticks() - fLastAnswer >= Patience)
        Set(false);
}

void TServiceReach::Set(bool isReached)
{
    if (std::exchange(fIsReached, isReached) != isReached)
        emit Changed(isReached);
}
