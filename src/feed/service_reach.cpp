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
    fOnTheirWay[job] = {.Sent = fClock.Ticks()};
    Arm();
}

void TServiceReach::PollArrives(const void* job)
{
    if (const auto poll = fOnTheirWay.find(job); poll != fOnTheirWay.end()) {
        poll->second.Arrived = fClock.Ticks();
        Arm();
    }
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

std::chrono::milliseconds TServiceReach::LastHeard() const
{
    std::chrono::milliseconds heard = fLastAnswer;
    for (const auto& [job, poll] : fOnTheirWay)
        heard = std::max(heard, poll.Arrived.value_or(heard));
    return heard;
}

std::optional<std::chrono::milliseconds> TServiceReach::MissedSince() const
{
    // A poll that came back without an answer counts from when the service was last heard from, and one on its way
    // from when it was sent or from then, whichever is later: another job's answer meanwhile, or one arriving, says
    // that the service is reached.
    const std::chrono::milliseconds heard = LastHeard();
    std::optional<std::chrono::milliseconds> since;
    if (fHasMissed)
        since = heard;
    for (const auto& [job, poll] : fOnTheirWay) {
        const std::chrono::milliseconds from = std::max(poll.Sent, heard);
        since = since ? std::min(*since, from) : from;
    }
    return since;
}

void TServiceReach::Arm()
{
    // Out of reach, it waits for the next usable answer only. A check that falls due before the moment is left to
    // look again then: polls come and go many times a second, and arming each anew would wake the thread's timers.
    const auto since = fIsReached ? MissedSince() : std::nullopt;
    if (!since)
        return;
    const std::chrono::milliseconds due = *since + Patience;
    if (fCheck.IsActive() && fCheckDue <= due)
        return;
    fCheckDue = due;
    fCheck.StartOnce(std::max(due - fClock.Ticks(), std::chrono::milliseconds(0)));
}

void TServiceReach::Check()
{
    if (const auto since = MissedSince(); since && fClock.Ticks() - *since >= Patience)
        return Set(false);
    Arm();
}

void TServiceReach::Set(bool isReached)
{
    if (std::exchange(fIsReached, isReached) != isReached)
        emit Changed(isReached);
}
