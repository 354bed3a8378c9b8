#include "lock_watch.h"

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>

namespace {

/// Whether another connection holds a lock that keeps `probe` from what it needs. What it takes it gives back at once.
bool IsHeld(sqlite3* probe, TLockWatch::TNeed need)
{
    if (need == TLockWatch::TNeed::Read)
        return (sqlite3_exec(probe, "PRAGMA schema_version", nullptr, nullptr, nullptr) & 0xff) == SQLITE_BUSY;
    // The lock that a write takes at its commit, which every other connection's lock is in the way of. Taken with
    // nothing to write, it leaves the file as it was.
    const int taken = sqlite3_exec(probe, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (sqlite3_get_autocommit(probe) == 0)
        sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    return (taken & 0xff) == SQLITE_BUSY;
}

} // namespace

TLockWatch::TLockWatch(const QString& file, TNeed need)
    : fNeed(need), fThread([this, path = file.toUtf8()](const std::stop_token& stop) { Watch(stop, path); })
{
}

void TLockWatch::Watch(const std::stop_token& stop, const QByteArray& file)
{
    // Through the engine, which keeps a descriptor open as long as the process holds a lock on the file: closing one
    // would drop those locks.
    const int access = fNeed == TNeed::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3* probe = nullptr;
    if (sqlite3_open_v2(file.constData(), &probe, access | SQLITE_OPEN_PRIVATECACHE | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
        std::mutex mutex;
        std::condition_variable_any pause;
        while (!stop.stop_requested() && IsHeld(probe, fNeed)) {
            std::unique_lock lock(mutex);
            pause.wait_for(lock, stop, Pause, [] { return false; });
        }
    }
    sqlite3_close_v2(probe);
    fHasEnded = true;
}
