#include "lite_db.h"

#include "base/log.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <thread>

namespace {

/// How long a statement that meets a lock waits before it tries again.
constexpr std::chrono::milliseconds BusyPause{5};

/// Whether the statement begins a transaction, which takes no lock before its first statement unless told to.
bool BeginsTransaction(sqlite3_stmt* statement)
{
    return qstrnicmp(sqlite3_sql(statement), "BEGIN", 5) == 0;
}

struct TBinder
{
    sqlite3_stmt* Statement;
    int Index;

    int operator()(std::nullptr_t) const { return sqlite3_bind_null(Statement, Index); }
    int operator()(qint64 value) const { return sqlite3_bind_int64(Statement, Index, value); }
    int operator()(double value) const { return sqlite3_bind_double(Statement, Index, value); }

    // constData() is never null, which the engine would take for NULL.
    int operator()(const QString& text) const
    {
        return sqlite3_bind_text64(Statement, Index, reinterpret_cast<const char*>(text.constData()), text.size() * 2,
                                   SQLITE_TRANSIENT, SQLITE_UTF16);
    }
    int operator()(const QByteArray& bytes) const
    {
        return sqlite3_bind_blob64(Statement, Index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
};

bool Bind(sqlite3_stmt* statement, const TSqlValues& values)
{
    sqlite3_clear_bindings(statement);
    int index = 0;
    for (const TSqlValue& value : values) {
        if (std::visit(TBinder{statement, ++index}, value) != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace

TLiteDB::TLiteDB(const QString& fileName, TOpenMode mode, std::chrono::milliseconds patience)
    : fFileName(fileName),
      fMode(mode),
      fPatienceMs(static_cast<int>(patience.count())),
      fGrants(TLockGrants::Of(fileName))
{
    Open();
}

void TLiteDB::Open()
{
    Adopt(Connect(std::chrono::milliseconds(fPatienceMs)));
    // The engine opens a file that may not be written for reading only, and would stay so for good.
    fIsReadOnlyForNow = fConnection && fMode != TOpenMode::ReadOnly && sqlite3_db_readonly(fConnection, "main") == 1;
}

sqlite3* TLiteDB::Connect(std::chrono::milliseconds patience)
{
    constexpr int AccessOf[] = {SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, SQLITE_OPEN_READWRITE,
                                SQLITE_OPEN_READONLY};
    const int access = AccessOf[static_cast<int>(fMode)];
    const int flags = access | SQLITE_OPEN_PRIVATECACHE | SQLITE_OPEN_NOMUTEX;
    sqlite3* connection = nullptr;
    const auto fail = [&] {
        RecordError(connection);
        sqlite3_close_v2(connection);
        return nullptr;
    };
    if (sqlite3_open_v2(fFileName.toUtf8().constData(), &connection, flags, nullptr) != SQLITE_OK)
        return fail();

    sqlite3_busy_timeout(connection, static_cast<int>(patience.count()));
    // Otherwise a misspelt "column" would silently read as a text.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);

    const char* setUp = "PRAGMA encoding = 'UTF-16'; PRAGMA synchronous = OFF; SELECT count(*) FROM sqlite_master;";
    if (sqlite3_exec(connection, setUp, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    return connection;
}

void TLiteDB::ReopenIfWritable()
{
    if (!fIsReadOnlyForNow || fTransaction != TTransactionState::None || !QFileInfo(fFileName).isWritable())
        return;
    // A lock in the way is met again by the statement itself, and is not worth a second wait.
    sqlite3* writable = Connect(std::chrono::milliseconds(0));
    if (!writable)
        return;
    Close();
    Adopt(writable);
    fIsReadOnlyForNow = sqlite3_db_readonly(fConnection, "main") == 1;
}

TLiteDB::~TLiteDB()
{
    Close();
}

bool TLiteDB::IsCorrupt() const
{
    return fLastErrorCode == SQLITE_CORRUPT || fLastErrorCode == SQLITE_NOTADB;
}

bool TLiteDB::IsBusy() const
{
    return fLastErrorCode == SQLITE_BUSY || fLastErrorCode == SQLITE_LOCKED;
}

bool TLiteDB::HasFileMoved() const
{
    int hasMoved = 0;
    return IsOpen() && sqlite3_file_control(fConnection, "main", SQLITE_FCNTL_HAS_MOVED, &hasMoved) == SQLITE_OK &&
           hasMoved != 0;
}

void TLiteDB::SetOneWaitPerLock(bool isOn)
{
    fIsOneWaitPerLock = isOn;
    fLongLock.reset();
}

int TLiteDB::OnBusy(void* db, int /*tries*/)
{
    return static_cast<TLiteDB*>(db)->WaitsOnBusy() ? 1 : 0;
}

bool TLiteDB::WaitsOnBusy()
{
    const auto now = std::chrono::steady_clock::now();
    fIsWaitingToWriteFile = sqlite3_txn_state(fConnection, "main") == SQLITE_TXN_WRITE;
    if (!fBusySince) {
        fBusySince = now;
        fIsWaitingBriefly = fIsOneWaitPerLock && IsLongLockOn();
    } else if (fIsWaitingBriefly && !IsLongLockOn()) {
        // The lock in the way now is another, which may be a short one.
        fBusySince = now;
        fIsWaitingBriefly = false;
    }
    const std::chrono::milliseconds patience = fIsWaitingBriefly ? std::min(Patience(), ShortLockWait) : Patience();
    const auto left = *fBusySince + patience - now;
    if (left <= std::chrono::steady_clock::duration::zero())
        return false;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, BusyPause));
    return true;
}

bool TLiteDB::IsLongLockOn()
{
    if (fLongLock && fLongLock->HasEnded())
        fLongLock.reset();
    return fLongLock != nullptr;
}

qint64 TLiteDB::PagesWritten() const
{
    int written = 0;
    int highest = 0;
    sqlite3_db_status(fConnection, SQLITE_DBSTATUS_CACHE_WRITE, &written, &highest, 0);
    return written;
}

TLiteDB::TStepMark TLiteDB::MarkStep() const
{
    return {sqlite3_txn_state(fConnection, "main"), PagesWritten()};
}

void TLiteDB::NoteGranted(const TStepMark& before, bool isFirst, sqlite3_stmt* statement)
{
    // Only what a connection took without a lock of its own counts: one that holds the lock in another's way may take
    // more within its transaction, and its lock still lasts. Pages written at a commit were written under the
    // strongest lock, and that lock is gone once the step is.
    if (sqlite3_txn_state(fConnection, "main") == SQLITE_TXN_NONE && PagesWritten() != before.PagesWritten)
        fGrants->Granted(TLockLevel::Exclusive);
    else if (!isFirst || before.Transaction != SQLITE_TXN_NONE)
        return;
    else if (sqlite3_txn_state(fConnection, "main") == SQLITE_TXN_WRITE || !sqlite3_stmt_readonly(statement))
        fGrants->Granted(TLockLevel::Reserved);
    else if (!BeginsTransaction(statement))
        fGrants->Granted(TLockLevel::Read);
}

void TLiteDB::NoteHolding()
{
    const bool isHolding = fConnection && sqlite3_txn_state(fConnection, "main") != SQLITE_TXN_NONE;
    if (std::exchange(fIsHolding, isHolding) != isHolding)
        fGrants->Holds(isHolding);
}

int TLiteDB::Exec(const QString& sql, const TSqlValues& values)
{
    if (!IsOpen())
        return -1;
    // The engine's count for the last statement is stale after one that is no insert, update or delete.
    const qint64 changesBefore = sqlite3_total_changes64(fConnection);
    TResultSet rows = GetResult(sql, values);
    while (!rows.Eof())
        rows.Next();
    if (!rows)
        return -1;
    return static_cast<int>(sqlite3_total_changes64(fConnection) - changesBefore);
}

TResultSet TLiteDB::GetResult(const QString& sql, const TSqlValues& values)
{
    // After some failures the engine ends the transaction itself, and further statements would commit one by one.
    if (!IsOpen() || fTransaction == TTransactionState::Failed)
        return {*this, nullptr};
    ReopenIfWritable();
    BeginStatement();
    std::shared_ptr<sqlite3_stmt> statement = Prepare(sql);
    if (!statement || !Bind(statement.get(), values)) {
        RecordError();
        statement.reset();
    }
    return {*this, std::move(statement)};
}

bool TLiteDB::GetResultsAsStrings(const QString& sql, QStringList& texts, const TSqlValues& values)
{
    TResultSet rows = GetResult(sql, values);
    for (; !rows.Eof(); rows.Next())
        texts << rows.FieldAsString(0);
    return static_cast<bool>(rows);
}

TStatus TLiteDB::Transaction(const std::function<TStatus()>& work)
{
    const bool isOutermost = fTransaction == TTransactionState::None;
    if (isOutermost) {
        if (Exec("BEGIN IMMEDIATE") < 0)
            return fLastFailure;
        fTransaction = TTransactionState::Running;
    }

    if (const TStatus status = work(); !status) {
        fLastFailure = status.Error();
        fTransaction = TTransactionState::Failed;
    }

    bool succeeded = fTransaction == TTransactionState::Running;
    if (isOutermost) {
        fTransaction = TTransactionState::None;
        succeeded = succeeded && Exec("COMMIT") >= 0;
        if (!succeeded) {
            sqlite3_exec(fConnection, "ROLLBACK", nullptr, nullptr, nullptr);
            NoteHolding();
            ++fRollbackCount;
        }
    }
    return succeeded ? TStatus() : TStatus(fLastFailure);
}

void TLiteDB::SetPatience(std::chrono::milliseconds patience)
{
    fPatienceMs = static_cast<int>(patience.count());
}

qint64 TLiteDB::LastInsertID() const
{
    return IsOpen() ? sqlite3_last_insert_rowid(fConnection) : 0;
}

bool TLiteDB::CheckIntegrety()
{
    return GetResult("pragma integrity_check;").FieldAsString(0) == u"ok";
}

bool TLiteDB::Vacuum()
{
    return Exec("VACUUM;") >= 0;
}

QString TLiteDB::EscapeVal(const QString& value)
{
    return u'\'' + QString(value).replace("'", "''") + u'\'';
}

QString TLiteDB::BoolToSQLBool(bool value)
{
    return value ? "1" : "0";
}

bool TLiteDB::SQLBoolToBool(const QString& text)
{
    return text == u"1" || text == u"Wahr";
}

std::shared_ptr<sqlite3_stmt> TLiteDB::Prepare(const QString& sql)
{
    // A kept statement that a result still reads from cannot serve a second one.
    if (const auto kept = fStatements.constFind(sql); kept != fStatements.cend() && kept->use_count() == 1)
        return *kept;

    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(fConnection, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (!statement)
        return nullptr;
    return *fStatements.insert(sql, {statement, sqlite3_finalize});
}

void TLiteDB::RecordError(sqlite3_stmt* statement)
{
    RecordError(fConnection);
    // Only a wait that the engine gave up on is one in vain; a lock met within the brief wait is still the long one.
    if (!IsBusy() || !fBusySince || fIsWaitingBriefly || fPatienceMs == 0)
        return;
    ++fWaitsInVain;
    if (!fIsOneWaitPerLock)
        return;
    // A write that holds its lock waited to write the file, which readers kept it from; one that did not, and a
    // transaction, which is begun only to write, waited for a lock to write. The rest waited to read.
    const bool writes = statement && (!sqlite3_stmt_readonly(statement) || BeginsTransaction(statement));
    const TLockLevel need = fIsWaitingToWriteFile ? TLockLevel::Exclusive
                            : writes              ? TLockLevel::Reserved
                                                  : TLockLevel::Read;
    fLongLock = std::make_unique<TLockWatch>(fFileName, need);
}

void TLiteDB::RecordError(sqlite3* connection)
{
    fLastErrorCode = sqlite3_errcode(connection);
    fLastFailure = TError::OfEngine(fLastErrorCode, QString::fromUtf8(sqlite3_errmsg(connection)));
    if (fTransaction == TTransactionState::Running)
        fTransaction = TTransactionState::Failed;
    qCWarning(LogBase) << "SQLite:" << fLastFailure.Message;
}

void TLiteDB::Adopt(sqlite3* connection)
{
    fConnection = connection;
    // Its setting up waited by the engine's own timeout; from now on every statement waits through this object.
    if (fConnection)
        sqlite3_busy_handler(fConnection, &TLiteDB::OnBusy, this);
}

void TLiteDB::BeginStatement()
{
    fBusySince.reset();
    fIsWaitingBriefly = false;
}

int TLiteDB::WithoutWaiting(const std::function<int(sqlite3*)>& look) const
{
    if (!fConnection)
        return SQLITE_MISUSE;
    sqlite3_busy_handler(fConnection, nullptr, nullptr);
    const int code = look(fConnection);
    // The engine keeps one handler a connection, so the connection's own is set again.
    sqlite3_busy_handler(fConnection, &TLiteDB::OnBusy, const_cast<TLiteDB*>(this));
    return code;
}

int TLiteDB::WhileHolding(const std::function<int(sqlite3*)>& work)
{
    if (!fConnection)
        return SQLITE_MISUSE;
    const bool wasHolding = std::exchange(fIsHolding, true);
    if (!wasHolding)
        fGrants->Holds(true);
    const int code = work(fConnection);
    NoteHolding();
    return code;
}

void TLiteDB::Close()
{
    fIsReadOnlyForNow = false;
    fStatements.clear();
    sqlite3_close_v2(std::exchange(fConnection, nullptr));
    NoteHolding();
}
