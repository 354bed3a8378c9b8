#include "lock_watch.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QtEndian>

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>

namespace {

/// Takes the lock that a statement needs, through the engine, and gives it back at once. Taken with nothing to write, a
/// lock leaves the file as it was. Its statements are prepared once, as it tries often.
class TProbe
{
public:
    TProbe(sqlite3* connection, TLockLevel need) : fConnection(connection), fNeed(need) {}
    ~TProbe()
    {
        sqlite3_finalize(fTake);
        sqlite3_finalize(fGiveBack);
    }
    Q_DISABLE_COPY_MOVE(TProbe)

    /// Whether another connection holds a lock in the way.
    bool IsHeld()
    {
        constexpr const char* Taking[] = {"PRAGMA schema_version", "BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"};
        const int taken = Run(fTake, Taking[static_cast<int>(fNeed)]);
        if (sqlite3_get_autocommit(fConnection) == 0)
            Run(fGiveBack, "ROLLBACK");
        return (taken & 0xff) == SQLITE_BUSY;
    }

private:
    int Run(sqlite3_stmt*& statement, const char* sql)
    {
        if (!statement && sqlite3_prepare_v2(fConnection, sql, -1, &statement, nullptr) != SQLITE_OK)
            return sqlite3_errcode(fConnection);
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        return code;
    }

    sqlite3* const fConnection;
    const TLockLevel fNeed;
    sqlite3_stmt* fTake = nullptr;
    sqlite3_stmt* fGiveBack = nullptr;
};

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
        TProbe taking(probe, fNeed);
        std::mutex mutex;
        std::condition_variable_any pause;
        while (!stop.stop_requested() && !HasEnded() && Changes(probe) == changes && taking.IsHeld()) {
            std::unique_lock lock(mutex);
            pause.wait_for(lock, stop, PauseFor(fNeed), [] { return false; });
        }
    }
    sqlite3_close_v2(probe);
    fHasEnded = true;
}
