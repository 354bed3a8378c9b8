#pragma once

#include "base/lock_watch.h"
#include "base/result.h"
#include "base/result_set.h"

#include <QHash>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct sqlite3;

/// A value bound to a "?" of a statement. Empty texts and bytes stay empty; only `nullptr` is NULL.
using TSqlValue = std::variant<std::nullptr_t, qint64, double, QString, QByteArray>;
using TSqlValues = std::vector<TSqlValue>;

/// How long a statement waits for the lock of another connection. A worker can afford to sit out a backup.
inline constexpr std::chrono::milliseconds WorkerPatience = std::chrono::seconds(8);
/// Enough to sit out a backup while the window stands still, for connections on the UI thread.
inline constexpr std::chrono::milliseconds UIPatience = std::chrono::seconds(2);

/// How long a statement waits for a lock while the one that a statement waited for in vain still lasts.
inline constexpr std::chrono::milliseconds ShortLockWait{100};

/// One connection to one SQLite file, for one thread at a time. A failure is answered with a failure value and
/// described by `LastError`. Statements are prepared once and kept, so pass values as parameters, never as text.
class TLiteDB
{
public:
    /// `Existing` writes as `CreateUTF16` does, but never makes a file in place of one that is missing.
    enum class TOpenMode { CreateUTF16, Existing, ReadOnly };

    /// Opens the file and reads its schema, so that a file that is no database fails here and not later.
    TLiteDB(const QString& fileName, TOpenMode mode, std::chrono::milliseconds patience = WorkerPatience);
    ~TLiteDB();
    Q_DISABLE_COPY_MOVE(TLiteDB)

    bool IsOpen() const { return fConnection != nullptr; }

    /// From now on, statements wait this long for the lock of another connection.
    void SetPatience(std::chrono::milliseconds patience);
    std::chrono::milliseconds Patience() const { return std::chrono::milliseconds(fPatienceMs); }

    /// From now on a lock of another connection costs one wait: once a statement has waited for it in vain, the next
    /// ones wait only `ShortLockWait` for as long as it lasts. Whether it does, the file's locks tell, not what the
    /// program did (`TLockWatch`): it has ended once the lock that the statement needed was seen free, once a
    /// connection of the process that held no lock was granted it, or once the file's change counter, or the count of
    /// changes in its write-ahead log's index, shows a transaction that wrote. Any lock after it is another, whoever
    /// holds it, and is waited for whole, also by a statement that was already waiting briefly when the long one ended.
    void SetOneWaitPerLock(bool isOn);
    /// How many statements waited for another connection's lock and gave up.
    int WaitsInVain() const { return fWaitsInVain; }

    /// The message of the most recent failure; a later success does not clear it.
    const QString& LastError() const { return fLastFailure.Message; }
    /// The most recent failure, with its cause.
    const TError& LastFailure() const { return fLastFailure; }

    /// Whether the most recent failure says that the file is damaged or no database.
    bool IsCorrupt() const;

    /// Whether the most recent failure was a lock that another connection held for longer than the patience.
    bool IsBusy() const;

    /// Whether the file that this connection opened has since been removed, or replaced by another one. Its writes fail
    /// then, and go nowhere that the next start would find.
    bool HasFileMoved() const;

    /// Runs a statement and answers the number of rows it changed, or -1 when it failed.
    int Exec(const QString& sql, const TSqlValues& values = {});

    /// Whether a statement ran and changed at least one row.
    bool Query(const QString& sql, const TSqlValues& values = {}) { return Exec(sql, values) > 0; }

    /// Runs a query. The result stands on its first row.
    TResultSet GetResult(const QString& sql, const TSqlValues& values = {});

    /// Appends the first column of every row. False when the statement failed.
    bool GetResultsAsStrings(const QString& sql, QStringList& texts, const TSqlValues& values = {});

    /// Runs `work` all or nothing: its changes are undone when it answers an error or any of its statements fails.
    /// A transaction inside another one is part of the outer one.
    TStatus Transaction(const std::function<TStatus()>& work);

    /// How many transactions were undone, for those who remember what they read.
    int RollbackCount() const { return fRollbackCount; }

    qint64 LastInsertID() const;
    bool CheckIntegrety();
    bool Vacuum();

    /// The engine's own handle, for what this class does not wrap.
    sqlite3* Handle() const { return fConnection; }
    /// Runs `look` on the connection with no wait for any lock, and gives the connection its own wait back after it.
    /// Setting the engine's busy timeout instead would take the place of that wait for good.
    int WithoutWaiting(const std::function<int(sqlite3*)>& look) const;

    /// Runs `work` on the connection as a statement that may hold a lock on the file all the while, such as a copy
    /// through the engine, of which the process's other connections are told (`TLockGrants::Holders`): the file layer
    /// shows another process's locks alone.
    int WhileHolding(const std::function<int(sqlite3*)>& work);

    static QString EscapeVal(const QString& value);
    static QString BoolToSQLBool(bool value);
    static bool SQLBoolToBool(const QString& text);

private:
    friend class TResultSet;
    enum class TTransactionState { None, Running, Failed };

    void Open();
    /// Takes the connection, null or set up, and has the engine call `OnBusy` of this object when it meets a lock.
    void Adopt(sqlite3* connection);
    /// A new connection to the file, set up; null after a failure, which `RecordError` has noted on `connection`.
    sqlite3* Connect(std::chrono::milliseconds patience);
    /// Opens a file anew that could only be read, once it may be written. Until the new connection is open, the old
    /// one serves, and the next statement tries again.
    void ReopenIfWritable();
    /// The engine's busy handler: whether the statement tries again, after a pause, to take the lock in its way.
    static int OnBusy(void* db, int tries);
    bool WaitsOnBusy();
    std::shared_ptr<sqlite3_stmt> Prepare(const QString& sql);
    /// Notes the failure of `statement`, or of preparing one, and for `SetOneWaitPerLock` a lock waited for in vain.
    void RecordError(sqlite3_stmt* statement = nullptr);
    void RecordError(sqlite3* connection);
    /// What a step of a statement may change of the connection's locks.
    struct TStepMark
    {
        int Transaction;
        qint64 PagesWritten;
    };
    TStepMark MarkStep() const;
    /// Tells the process's connections to the file which lock the step that got through was granted.
    void NoteGranted(const TStepMark& before, bool isFirst, sqlite3_stmt* statement);
    /// Tells the process's connections to the file whether this one holds a lock on it now.
    void NoteHolding();
    /// Whether the lock that a statement waited for in vain still lasts.
    bool IsLongLockOn();
    /// How many pages this connection has written to the file, each under a lock that no other connection's allows.
    qint64 PagesWritten() const;
    /// Makes the next statement wait its patience anew, and sets the engine up for it.
    void BeginStatement();
    void Close();

    const QString fFileName;
    const TOpenMode fMode;
    sqlite3* fConnection = nullptr;
    bool fIsReadOnlyForNow = false;
    QHash<QString, std::shared_ptr<sqlite3_stmt>> fStatements;
    TError fLastFailure;
    int fLastErrorCode = 0;
    int fPatienceMs;
    bool fIsOneWaitPerLock = false;
    /// Since when the running statement waits for a lock, counted anew when the long lock ends meanwhile.
    std::optional<std::chrono::steady_clock::time_point> fBusySince;
    /// Whether it waits only briefly, as the lock that one waited for in vain still lasts, which is no wait of its own.
    bool fIsWaitingBriefly = false;
    /// Whether it holds its write lock, and waits to write the file, which readers keep it from.
    bool fIsWaitingToWriteFile = false;
    /// While the lock that a statement waited for in vain may last.
    std::unique_ptr<TLockWatch> fLongLock;
    const std::shared_ptr<TLockGrants> fGrants;
    bool fIsHolding = false;
    int fWaitsInVain = 0;
    TTransactionState fTransaction = TTransactionState::None;
    int fRollbackCount = 0;
};
