#pragma once

#include "alerts/run_parts.h"

class TAlertSwitches;

enum class TAlertSound { NewOffer, RatedOffer, ParkedOffer };

/// Plays the sound of an event, if the sound switch and the sound mode allow it. A built-in sound never cuts another
/// one short. Lives on the UI thread.
class TAlertSounds
{
public:
    TAlertSounds(const TRunParts& parts, const TAlertSwitches& switches) : fParts(parts), fSwitches(switches) {}

    void Play(TAlertSound sound);

private:
    bool PlayFile(const QString& path);

    const TRunParts& fParts;
    const TAlertSwitches& fSwitches;
    std::chrono::milliseconds fSilentFrom = std::chrono::milliseconds::min();
};
