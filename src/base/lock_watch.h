#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

/// The locks on a database file, weakest first: to read; to write, which others may still read beside; to write the
/// file itself, which no other lock allows.
enum class TLockLevel { Read, Reserved, Exclusive };

/// How often the engine has granted the process's connections each lock on one file, each to a connection that held
/// none, and how many of them hold one now. Each grant shows that no other connection held a lock in its way just then.
class TLockGrants
{
public:
    /// Shared by the process's connections to the file.
    static std::shared_ptr<TLockGrants> Of(const QString& file);

    void Granted(TLockLevel level) { ++fCounts[static_cast<int>(level)]; }
    /// How many grants showed the file free of every lock in the way of `level`.
    quint64 Freeing(TLockLevel level) const;

    /// A connection of the process has begun or ended a transaction or a step of a statement on the file, which holds a
    /// lock for as long.
    void Holds(bool isHolding) { fHolders += isHolding ? 1 : -1; }
    /// How many connections of the process hold a lock on the file: the file layer keeps those of one process to
    /// itself, and tells only another's.
    int Holders() const { return fHolders; }

private:
    std::array<std::atomic<quint64>, 3> fCounts{};
    std::atomic<int> fHolders = 0;
};

/// Watches whether a lock that a statement met on a database file still lasts, on a thread and a connection of its own:
/// it looks at the file's locks through the engine's own file of it, without taking any, so that no other program
/// fails for the look. Once the lock in the way was seen free, or another connection of the process was granted it
/// while holding none, the lock met has ended, whoever held it, and any lock met later is another. So has it once a
/// transaction wrote the file, which it does at its end. A writer's lock on a write-ahead log, which is not to be seen
/// without taking it, lasts until such a write or a grant.
class TLockWatch
{
public:
    /// How long it rests between two looks, by how long it has watched: often at first, as most locks are short, and
    /// less often once one has lasted, as a lock that lasts is most likely to last on. A lock that another process
    /// ends without a write and another that it begins less than this later may be taken for one.
    static constexpr std::chrono::milliseconds PauseAfter(std::chrono::milliseconds watched)
    {
        return std::clamp(watched / 200, std::chrono::milliseconds(2), std::chrono::milliseconds(25));
    }

    TLockWatch(const QString& file, TLockLevel need);
    Q_DISABLE_COPY_MOVE(TLockWatch)

    /// Whether the file was seen free since the watch began, or can no longer be watched.
    bool HasEnded() const;

private:
    void Watch(const std::stop_token& stop, const QByteArray& file);

    const TLockLevel fNeed;
    const std::shared_ptr<TLockGrants> fGrants;
    const quint64 fFreeingBefore;
    std::atomic_bool fHasEnded = false;
    // Declared last, so that it ends first.
    std::jthread fThread;
};
