#pragma once

#include "base/lite_db.h"

#include <atomic>
#include <thread>

/// Another program that takes the database for itself, after `delay`, for `hold` of real time. Then it lets it go,
/// or, unless `endsByItself`, keeps it until `Release`. Its waits are real, as the engine's are.
class TOtherProgramLock
{
public:
    TOtherProgramLock(const QString& file, std::chrono::milliseconds delay, std::chrono::milliseconds hold,
                      bool endsByItself);
    ~TOtherProgramLock() { Release(); }
    Q_DISABLE_COPY_MOVE(TOtherProgramLock)

    /// Waits until the file is taken.
    void AwaitLocked() const;
    bool IsLocked() const { return fState >= Locked; }
    /// Whether the hold has passed, so that the lock waits only for `Release`.
    bool HasHeld() const { return fState >= Held; }
    void Release();
    bool IsReleased() const { return fState == Released; }

private:
    enum TState : int { Waiting, Locked, Held, Released };

    std::atomic<int> fState = Waiting;
    std::atomic<bool> fMayRelease = false;
    std::jthread fThread;
};
