#include "lock_watch.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QtEndian>

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>

namespace {

/// Whether another connection holds a lock in the way of `need`. What it takes it gives back at once, and taken with
/// nothing to write, a lock leaves the file as it was.
bool IsHeld(sqlite3* probe, TLockLevel need)
{
    constexpr const char* Taking[] = {"PRAGMA schema_version", "BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"};
    const int taken = sqlite3_exec(probe, Taking[static_cast<int>(need)], nullptr, nullptr, nullptr);
    if (sqlite3_get_autocommit(probe) == 0)
        sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    return (taken & 0xff) == SQLITE_BUSY;
}

/// The file's change counter, which every transaction that wrote the file changes before it lets its lock go. Read
/// through the engine's own descriptor, without a lock.
quint32 Changes(sqlite3* probe)
{
    sqlite3_file* file = nullptr;
    char counter[4] = {};
    if (sqlite3_file_control(probe, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->xRead(file, counter, sizeof counter, 24) != SQLITE_OK)
        return 0;
    return qFromBigEndian<quint32>(counter);
}

} // namespace

std::shared_ptr<TLockGrants> TLockGrants::Of(const QString& file)
{
    static QMutex mutex;
    static QHash<QString, std::weak_ptr<TLockGrants>> grants;
    const QString path = QFileInfo(file).absoluteFilePath();
    const QMutexLocker lock(&mutex);
    std::shared_ptr<TLockGrants> ofFile = grants.value(path).lock();
    if (!ofFile) {
        erase_if(grants, [](const auto& entry) { return entry.value().expired(); });
        ofFile = std::make_shared<TLockGrants>();
        grants.insert(path, ofFile);
    }
    return ofFile;
}

quint64 TLockGrants::Freeing(TLockLevel level) const
{
    quint64 count = 0;
    for (int stronger = static_cast<int>(level); stronger < int(fCounts.size()); ++stronger)
        count += fCounts[stronger];
    return count;
}

TLockWatch::TLockWatch(const QString& file, TLockLevel need)
    : fNeed(need),
      fGrants(TLockGrants::Of(file)),
      fFreeingBefore(fGrants->Freeing(need)),
      fThread([this, path = file.toUtf8()](const std::stop_token& stop) { Watch(stop, path); })
{
}

bool TLockWatch::HasEnded() const
{
    return fHasEnded || fGrants->Freeing(fNeed) != fFreeingBefore;
}

void TLockWatch::Watch(const std::stop_token& stop, const QByteArray& file)
{
    // Through the engine, which keeps a descriptor open as long as the process holds a lock on the file: closing one
    // would drop those locks.
    const int access = fNeed == TLockLevel::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3* probe = nullptr;
    if (sqlite3_open_v2(file.constData(), &probe, access | SQLITE_OPEN_PRIVATECACHE | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
        // A lock that wrote the file has ended, even where another follows it at once.
        const quint32 changes = Changes(probe);
        std::mutex mutex;
        std::condition_variable_any pause;
        while (!stop.stop_requested() && !HasEnded() && Changes(probe) == changes && IsHeld(probe, fNeed)) {
            std::unique_lock lock(mutex);
            pause.wait_for(lock, stop, Pause, [] { return false; });
        }
    }
    sqlite3_close_v2(probe);
    fHasEnded = true;
}
