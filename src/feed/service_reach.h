#pragma once

#include "base/clock.h"

#include <QObject>

#include <optional>
#include <unordered_map>

/// Whether the data service answers the feed. It stops counting as reached once the polls of every category have had
/// no usable answer for a while, be it that they came back without one or that they have not come back, and counts
/// as reached again with the next usable answer. An answer that is still arriving counts as a sign of the service:
/// while it arrives, no poll counts as missed. Lives on the UI thread.
class TServiceReach final : public QObject
{
    Q_OBJECT

public:
    /// How long the polls may go without a usable answer before the service counts as out of reach.
    static constexpr std::chrono::milliseconds Patience = std::chrono::seconds(30);

    explicit TServiceReach(IClock& clock);

    bool IsReached() const { return fIsReached; }
    /// When the service was last heard from: its last usable answer, or the last part of an answer still arriving that
    /// it was told of.
    std::chrono::milliseconds LastHeard() const;
    /// How many polls have been sent and have not come back yet.
    size_t PollsOnTheirWay() const { return fOnTheirWay.size(); }

    /// The feed begins to poll, after a stop or for the first time: the wait for an answer begins now.
    void Begin();
    /// The feed stops polling; what was said stays until it polls again.
    void Pause();
    /// A job sends a poll, which may ask the service.
    void PollBegins(const void* job);
    /// More of the answer to the job's poll has arrived.
    void PollArrives(const void* job);
    /// The job's poll came back. `asked` says whether it asked the service, `isAnswered` whether it got an answer that
    /// can hold offers or say that there are none.
    void PollEnded(const void* job, bool asked, bool isAnswered);
    /// The job ends, and a poll that it has on its way no longer counts.
    void Forget(const void* job);

signals:
    void Changed(bool isReached);

private:
    /// Since when the polls have gone without a usable answer, if one has missed or is on its way.
    std::optional<std::chrono::milliseconds> MissedSince() const;
    /// Waits for the first moment at which the service may count as out of reach.
    void Arm();
    void Check();
    void Set(bool isReached);

    IClock& fClock;
    std::chrono::milliseconds fLastAnswer{};
    /// Whether a poll came back without an answer since the last answer.
    bool fHasMissed = false;
    struct TPollOnItsWay
    {
        std::chrono::milliseconds Sent;
        /// When its answer last moved, if it has begun to arrive.
        std::optional<std::chrono::milliseconds> Arrived;
    };
    /// By job.
    std::unordered_map<const void*, TPollOnItsWay> fOnTheirWay;
    bool fIsReached = true;
    TTimer fCheck;
    /// When the check that waits falls due.
    std::chrono::milliseconds fCheckDue{};
};
