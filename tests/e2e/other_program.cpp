/*
 * A thread of its own opens the database, holds an exclusive transaction on it and publishes each
 * step through an atomic state, which the test's thread polls or waits on.
 */
#include "other_program.h"

using namespace std::chrono_literals;

TOtherProgramLock::TOtherProgramLock(const QString& file, std::chrono::milliseconds delay,
                                     std::chrono::milliseconds hold, bool endsByItself)
    : fMayRelease(endsByItself), fThread([this, file, delay, hold] {
          std::this_thread::sleep_for(delay);
          TLiteDB locking(file, TLiteDB::TOpenMode::CreateUTF16);
          // The program may be writing just then, and is waited for.
          while (locking.Exec("BEGIN EXCLUSIVE") < 0)
              std::this_thread::sleep_for(1ms);
          fState = Locked;
          fState.notify_all();
          std::this_thread::sleep_for(hold);
          fState = Held;
          // Returns at once if the flag is already set, by `endsByItself` or by an early
          // `Release`.
          fMayRelease.wait(false);
          locking.Exec("COMMIT");
          fState = Released;
          fState.notify_all();
      })
{
}

void TOtherProgramLock::AwaitLocked() const
{
    for (int state = fState; state < Locked; state = fState)
        fState.wait(state);
}

void TOtherProgramLock::Release()
{
    fMayRelease = true;
    fMayRelease.notify_all();
    // The destructor comes here again after an explicit `Release`, when nothing is left to join.
    if (fThread.joinable())
        fThread.join();
}
