#pragma once

#include "base/clock.h"

#include <QObject>

/// Whether the data service answers the feed. It stops counting as reached once the polls of every category have had
/// no answer for a while, and counts as reached again with the next answer. Lives on the UI thread.
class TServiceReach final : public QObject
{
    Q_OBJECT

public:
    /// How long the polls may go without an answer before the service counts as out of reach.
    static constexpr std::chrono::milliseconds Patience = std::chrono::seconds(30);

    explicit TServiceReach(IClock& clock);

    bool IsReached() const { return fIsReached; }

    /// The feed begins to poll, after a stop or for the first time: the wait for an answer begins now.
    void Begin();
    /// The feed stops polling; what was said stays until it polls again.
    void Pause();
    /// A poll that asked the service came back, with an answer or without one.
    void Polled(bool isAnswered);

signals:
    void Changed(bool isReached);

private:
    void Check();
    void Set(bool isReached);

    IClock& fClock;
    std::chrono::milliseconds fLastAnswer{};
    /// Whether a poll went without an answer since the last answer.
    bool fHasMissed = false;
    bool fIsReached = true;
    TTimer fCheck;
};
