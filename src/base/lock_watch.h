#pragma once

#include <QString>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

/// The locks on a database file, weakest first: to read; to write, which others may still read beside; to write the
/// file itself, which no other lock allows.
enum class TLockLevel { Read, Reserved, Exclusive };

/// How often the engine has granted the process's connections each lock on one file, each to a connection that held
/// none. Each grant shows that no other connection held a lock in its way just then.
class TLockGrants
{
public:
    /// Shared by the process's connections to the file.
    static std::shared_ptr<TLockGrants> Of(const QString& file);

    void Granted(TLockLevel level) { ++fCounts[static_cast<int>(level)]; }
    /// How many grants showed the file free of every lock in the way of `level`.
    quint64 Freeing(TLockLevel level) const;

private:
    std::array<std::atomic<quint64>, 3> fCounts{};
};

/// Watches whether a lock that a statement met on a database file still lasts, on a thread and a connection of its own:
/// every few milliseconds it takes, through the engine and only for a moment, the lock that the statement needed. Once
/// it got it, or another connection of the process did, the file was free, so the lock met has ended, whoever held it,
/// and any lock met later is another. So has it once a transaction wrote the file, which it does at its end.
class TLockWatch
{
public:
    /// How often it tries, by the lock it needs: a lock that another process ends without a write and another that it
    /// begins less than this later may be taken for one. A write lock in the way fails a try at once; a reader's is met
    /// only after the lock that keeps new readers out, so readers are tried less often.
    static constexpr std::chrono::milliseconds PauseFor(TLockLevel need)
    {
        return std::chrono::milliseconds(need == TLockLevel::Exclusive ? 5 : 2);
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
