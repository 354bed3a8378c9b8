#include "lock_watch.h"

#include "base/engine_header.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <fcntl.h>
#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// Where the engine's unix file layer keeps the readers' locks in every database file: a range that they share, and that
// a write of the file itself takes whole.
constexpr off_t PendingByte = 0x40000000;
constexpr off_t SharedFirst = PendingByte + 2;
constexpr off_t SharedSize = 510;
// The write-ahead log's index: its first region, which begins with the header that every commit to the log rewrites,
// with a count of its changes.
constexpr int LogIndexRegion = 32 * 1024;
constexpr int LogIndexChangesAt = 8;

/// The beginning of the unix file layer's own record of an open file, as it has long been: a record that names the
/// layer that made it is taken for one, and read no further. The engine offers no other way to the descriptor that it
/// keeps of the file, and the layer tests the readers' range only by taking it.
struct TUnixFileHead
{
    const sqlite3_io_methods* Methods;
    sqlite3_vfs* Layer;
    void* Inode;
    int Descriptor;
};

/// Looks at the locks on a database file as the engine's file layer tests its own lock bytes, without taking any, and
/// through the engine's own file, so that nothing is opened or closed beside the process's connections.
class TLockLook
{
public:
    TLockLook(sqlite3* connection, const TLockGrants& grants) : fGrants(grants)
    {
        sqlite3_vfs* layer = nullptr;
        if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &fFile) != SQLITE_OK || !fFile ||
            !fFile->pMethods)
            fFile = nullptr;
        else if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_VFS_POINTER, &layer) == SQLITE_OK && layer &&
                 qstrncmp(layer->zName, "unix", 4) == 0 && reinterpret_cast<TUnixFileHead*>(fFile)->Layer == layer)
            fDescriptor = reinterpret_cast<TUnixFileHead*>(fFile)->Descriptor;
    }

    ~TLockLook()
    {
        if (fLogIndex)
            fFile->pMethods->xShmUnmap(fFile, 0);
    }
    Q_DISABLE_COPY_MOVE(TLockLook)

    /// What a transaction that wrote changes before it lets its lock go: the file's change counter, and where the file
    /// has a write-ahead log, the count of the log index's changes. Empty once it cannot be read.
    std::optional<std::pair<quint32, quint32>> Changes()
    {
        const std::optional<TEngineHeader> header = TEngineHeader::Of(fFile);
        fHasLog = header && header->HasWriteAheadLog;
        if (!header || !fHasLog)
            return header ? std::optional(std::pair(header->Changes, quint32(0))) : std::nullopt;
        // The engine's own mapping of the index, which its file layer shares with the process's connections; reading it
        // takes no lock.
        if (!fLogIndex &&
            (fFile->pMethods->iVersion < 2 ||
             fFile->pMethods->xShmMap(fFile, 0, LogIndexRegion, 0, &fLogIndex) != SQLITE_OK || !fLogIndex))
            return std::nullopt;
        quint32 logChanges = 0;
        for (int at = 0; at < int(sizeof logChanges); ++at)
            reinterpret_cast<char*>(&logChanges)[at] =
                static_cast<const volatile char*>(fLogIndex)[LogIndexChangesAt + at];
        return std::pair(header->Changes, logChanges);
    }

    /// Whether another connection holds a lock in the way of `need`, as far as it can be told without taking one: a
    /// lock that it cannot tell lasts until a transaction writes, or a connection of the process is granted it.
    std::optional<bool> IsHeld(TLockLevel need) const
    {
        if (!fFile)
            return std::nullopt;
        if (fHasLog)
            return need != TLockLevel::Exclusive || fGrants.Holders() > 0 || HasLogReaders();
        if (need != TLockLevel::Exclusive) {
            // A lock that keeps readers out comes only after the one that a writer takes first, which the file layer
            // tells for every connection, those of the process too.
            int isReserved = 0;
            if (fFile->pMethods->xCheckReservedLock(fFile, &isReserved) != SQLITE_OK)
                return std::nullopt;
            return isReserved != 0;
        }
        // Readers, where a write of the file would meet their shared range.
        if (fGrants.Holders() > 0)
            return true;
        if (fDescriptor < 0)
            return std::nullopt;
        struct flock range = {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        range.l_start = SharedFirst;
        range.l_len = SharedSize;
        if (::fcntl(fDescriptor, F_GETLK, &range) != 0)
            return std::nullopt;
        return range.l_type != F_UNLCK;
    }

private:
    /// Whether another process reads the write-ahead log, which the file layer tells by its readers' locks in the
    /// index.
    bool HasLogReaders() const
    {
        int hasReaders = 0;
        return fFile->pMethods->xFileControl(fFile, SQLITE_FCNTL_EXTERNAL_READER, &hasReaders) != SQLITE_OK ||
               hasReaders != 0;
    }

    const TLockGrants& fGrants;
    sqlite3_file* fFile = nullptr;
    int fDescriptor = -1;
    bool fHasLog = false;
    void volatile* fLogIndex = nullptr;
};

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
    // would drop those locks. The connection reads nothing, so it takes no lock either.
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(file.constData(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
        TLockLook look(connection, *fGrants);
        // A lock that wrote the file has ended, even where another follows it at once.
        const auto before = look.Changes();
        const auto since = std::chrono::steady_clock::now();
        std::mutex mutex;
        std::condition_variable_any pause;
        while (before && !stop.stop_requested() && !HasEnded() && look.Changes() == before &&
               look.IsHeld(fNeed).value_or(false)) {
            const auto watched =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since);
            std::unique_lock lock(mutex);
            pause.wait_for(lock, stop, PauseAfter(watched), [] { return false; });
        }
    }
    sqlite3_close_v2(connection);
    fHasEnded = true;
}
