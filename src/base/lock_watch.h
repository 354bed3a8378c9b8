#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

/// Watches whether a lock that a statement met on a database file still lasts, on a thread and a connection of its own:
/// every few milliseconds it takes, through the engine and only for a moment, the lock that the statement needed. Once
/// it got it, the file was free, so the lock it met has ended, whoever held it, and any lock met later is another.
class TLockWatch
{
public:
    /// What the statement needed: to read the file, or to write it, which no other connection's lock allows, a read
    /// included.
    enum class TNeed { Read, Write };

    /// How often it tries: a lock that ends and another that begins less than this later may be taken for one.
    static constexpr std::chrono::milliseconds Pause{5};

    TLockWatch(const QString& file, TNeed need);
    Q_DISABLE_COPY_MOVE(TLockWatch)

    TNeed Need() const { return fNeed; }
    /// Whether the file was seen free since the watch began, or can no longer be watched.
    bool HasEnded() const { return fHasEnded; }

private:
    void Watch(const std::stop_token& stop, const QByteArray& file);

    const TNeed fNeed;
    std::atomic_bool fHasEnded = false;
    // Declared last, so that it ends first.
    std::jthread fThread;
};
