/*
 * Runs the SQLite wrapper against real database files: values and results first, then
 * transactions, locks and unusable files. The fixture gives each test a fresh file with one table
 * and an open connection. The lock tests let a second connection hold the file while the first one
 * tries to use it, then release it and expect the next statement to pass. How long a statement
 * waits is set by the patience, and waits that ended without the lock are counted, so the order of
 * taking, trying and releasing matters throughout.
 */
#include "base/lite_db.h"

#include "support/testing.h"

#include <sqlite3.h>

#include <thread>

class LiteDB : public testing::Test
{
protected:
    // Exec gives 0 for a statement that changes no rows, and -1 for a failure.
    void SetUp() override { ASSERT_EQ(db.Exec("CREATE TABLE t (a TEXT, b DATE, c BLOB, d BOOLEAN)"), 0); }

    // The folder has to stay declared before the connection: it is built first, as the path comes
    // from it, and destroyed last, after the file is closed.
    TTempFolder folder;
    TLiteDB db{folder.Path("a.vdb"), TLiteDB::TOpenMode::CreateUTF16};
};

TEST_F(LiteDB, ValuesComeBackAsTheyWereBound)
{
    // A null QString is stored as empty text, not as NULL, and read as an integer it gives the
    // default. The blob starts with a zero byte, so its length must be carried along.
    ASSERT_TRUE(db.Query("INSERT INTO t VALUES (?, ?, ?, ?)",
                         {QString(), QString("2026-03-10 09:30:05"), QByteArray("\0x", 2), QString("1")}));
    const TResultSet row = db.GetResult("SELECT * FROM t");
    EXPECT_FALSE(row.FieldIsNull(0));
    EXPECT_EQ(row.FieldAsInteger(0, -1), -1);
    EXPECT_EQ(row.FieldAsString(row.FieldIndex("B")), "2026-03-10 09:30:05");
    EXPECT_EQ(row.FieldAsBlob(2), QByteArray("\0x", 2));
    EXPECT_TRUE(row.FieldAsBool(3));
    // Text from a column declared BOOLEAN is a German word, not the stored 1.
    EXPECT_EQ(row.FieldAsString(3), "Wahr");
    // An unknown column name gives an index that can still be read, as empty text.
    EXPECT_EQ(row.FieldAsString(row.FieldIndex("missing")), "");
    EXPECT_TRUE(db.GetResult("PRAGMA encoding").FieldAsString(0).startsWith("UTF-16"));
}

TEST_F(LiteDB, ADateColumnReadsAsItsDayWhateverTimeItsTextHolds)
{
    for (const char* text : {"2026-03-10 09:30:05", "2026-03-10 00:00:00", "2026-03-10", "2026-03-10 25:70:00"})
        ASSERT_TRUE(db.Query("INSERT INTO t (a, b) VALUES (?, ?)", {QString(text), QString(text)}));
    ASSERT_TRUE(db.Query("INSERT INTO t (a) VALUES ('')"));

    QList<QDateTime> dates, texts;
    // The same text is read three ways: from a DATE column, from a TEXT column, and from an
    // expression, which has no declared type in SQLite. Only the first drops the time. An
    // impossible time such as 25:70:00 leaves midnight of the day in all three.
    for (TResultSet rows = db.GetResult("SELECT b, a, b || '' FROM t"); !rows.Eof(); rows.Next()) {
        dates << rows.FieldAsDateTime(0);
        texts << rows.FieldAsDateTime(1) << rows.FieldAsDateTime(2);
    }
    const QDateTime day({2026, 3, 10}, {0, 0}), time({2026, 3, 10}, {9, 30, 5});
    EXPECT_EQ(dates, QList<QDateTime>({day, day, day, day, {}}));
    EXPECT_EQ(texts, QList<QDateTime>({time, time, day, day, day, day, {}, {}, {}, {}}));
}

TEST_F(LiteDB, NoChangeAndFailureAreToldApart)
{
    ASSERT_TRUE(db.Query("INSERT INTO t (a) VALUES ('x')"));
    // SQLite keeps its count of changes from the last INSERT, UPDATE or DELETE, so the insert
    // above would make a stale 1 show up here as a change. False together with an empty LastError
    // means that nothing changed.
    EXPECT_FALSE(db.Query("CREATE TABLE u (a)"));
    EXPECT_FALSE(db.Query("UPDATE t SET a = 'y' WHERE a = 'z'"));
    EXPECT_EQ(db.LastError(), "");

    QStringList texts;
    // By default SQLite may take an unknown name in double quotes as a string literal; here it has
    // to be an error that names it.
    EXPECT_FALSE(db.GetResultsAsStrings(R"(SELECT "misspelt" FROM t)", texts));
    EXPECT_TRUE(db.LastError().contains("misspelt"));
    EXPECT_EQ(db.Exec("nonsense"), -1);
    EXPECT_TRUE(db.CheckIntegrety());
}

TEST_F(LiteDB, TextsAndFlagsForStatementsAndWhatAResultHolds)
{
    EXPECT_EQ(TLiteDB::EscapeVal("O'Neil's"), "'O''Neil''s'");
    EXPECT_EQ(TLiteDB::EscapeVal(""), "''");
    EXPECT_EQ(TLiteDB::BoolToSQLBool(true) + TLiteDB::BoolToSQLBool(false), "10");
    // Without doubling, the quote after the x would end the literal and the rest would run as SQL.
    const QString name = "x'); DROP TABLE t; --";
    ASSERT_TRUE(db.Query("INSERT INTO t (a, d) VALUES (" + TLiteDB::EscapeVal(name) + ", " +
                         TLiteDB::BoolToSQLBool(true) + ")"));
    ASSERT_TRUE(db.Query("INSERT INTO t (a) VALUES ('y')"));

    TResultSet rows = db.GetResult("SELECT a, d FROM t ORDER BY rowid");
    EXPECT_TRUE(rows.FieldExists("D") && !rows.FieldExists("b"));
    // RowCount counts the rows reached so far, not those of the whole result: 1 at the first row,
    // 2 once both have been passed.
    EXPECT_EQ(rows.RowCount(), 1);
    EXPECT_EQ(rows.FieldAsString(0), name);
    EXPECT_TRUE(TLiteDB::SQLBoolToBool(rows.FieldAsString(1)));
    rows.Next();
    rows.Next();
    EXPECT_TRUE(rows.Eof());
    EXPECT_EQ(rows.RowCount(), 2);
    EXPECT_EQ(db.GetResult("SELECT a FROM t WHERE a = 'z'").RowCount(), 0);
    // A failed query looks like one without rows; LastError tells them apart.
    EXPECT_EQ(db.GetResult("SELECT misspelt FROM t").RowCount(), 0);
}

TEST_F(LiteDB, AQueryCanRunInsideItself)
{
    ASSERT_EQ(db.Exec("INSERT INTO t (a) VALUES ('x'), ('y')"), 2);
    QStringList texts;
    // Each of the two outer rows adds "xy". If both loops shared one prepared statement, the inner
    // run would disturb the position of the outer one.
    for (TResultSet rows = db.GetResult("SELECT a FROM t"); !rows.Eof(); rows.Next())
        db.GetResultsAsStrings("SELECT a FROM t", texts);
    EXPECT_EQ(texts.join(""), "xyxy");
}

TEST_F(LiteDB, ATransactionIsAllOrNothing)
{
    const auto insert = [this] { db.Exec("INSERT INTO t (a) VALUES ('x')"); };
    // Three ways to fail inside a nested transaction: a returned error, a failed statement whose
    // caller still reports success, and a conflict on rowid 1, taken by the insert before it,
    // which makes SQLite roll back the whole transaction itself.
    const std::function<TStatus()> failures[] = {
        [] { return TError{"gave up"}; },
        [this] { return db.Exec("INSERT INTO missing VALUES (1)"), TStatus(); },
        [this] { return db.Exec("INSERT OR ROLLBACK INTO t (rowid) VALUES (1)"), TStatus(); },
    };
    for (const auto& failure : failures) {
        EXPECT_FALSE(db.Transaction([&] {
            insert();
            // The outer function ignores the inner failure and returns success, yet the whole must
            // fail. The insert after it must not survive either, even when SQLite has already
            // ended the transaction.
            std::ignore = db.Transaction(failure);
            insert();
            return TStatus();
        }));
    }
    EXPECT_TRUE(db.Transaction([&] { return insert(), TStatus(); }));
    // Only the row of the last transaction remains.
    EXPECT_EQ(db.GetResult("SELECT count(*) FROM t").FieldAsInteger(0), 1);
}

TEST_F(LiteDB, AWriterWaitsForAnother)
{
    ASSERT_EQ(db.Exec("BEGIN EXCLUSIVE"), 0);
    // The thread is joined at the end of the test, before the fixture closes its connection and
    // folder.
    std::jthread other([path = folder.Path("a.vdb")] {
        EXPECT_TRUE(TLiteDB(path, TLiteDB::TOpenMode::CreateUTF16).Query("INSERT INTO t (a) VALUES ('x')"));
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(db.Exec("COMMIT"), 0);
}

TEST_F(LiteDB, AWriteThatWaitedInVainLeavesTheNextOneItsWait)
{
    const auto write = [this] { return db.Transaction([] { return TStatus(); }); };
    TLiteDB other(folder.Path("a.vdb"), TLiteDB::TOpenMode::CreateUTF16);
    // This lock keeps out other writers but not readers, so the write fails after 10 ms while the
    // read below still succeeds.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), 0);
    db.SetPatience(10ms);
    EXPECT_FALSE(write());
    EXPECT_TRUE(db.GetResult("SELECT * FROM t"));

    db.SetPatience(WorkerPatience);
    std::jthread release([&other] {
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(other.Exec("COMMIT"), 0);
    });
    // The lock lasts about 50 ms more, so this passes only if the earlier failure did not use up
    // the wait.
    EXPECT_TRUE(write());
}

TEST_F(LiteDB, ALockCostsAConnectionThatWaitsOncePerLockOneWait)
{
    db.SetOneWaitPerLock(true);
    db.SetPatience(20ms);
    TLiteDB other(folder.Path("a.vdb"), TLiteDB::TOpenMode::CreateUTF16);
    for (int lock = 1; lock <= 2; ++lock) {
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), 0);
        // This statement waits its 20 ms in vain; the next two meet the same lock and must fail
        // without adding to the count, which therefore equals the number of locks so far.
        EXPECT_FALSE(db.GetResult("SELECT * FROM t"));
        EXPECT_FALSE(db.Transaction([] { return TStatus(); }));
        EXPECT_FALSE(db.Query("INSERT INTO t (a) VALUES ('x')"));
        EXPECT_TRUE(db.IsBusy());
        EXPECT_EQ(db.WaitsInVain(), lock);
        ASSERT_EQ(other.Exec("COMMIT"), 0);
        // The first statement after the lock gets through, and the next lock is waited for again.
        EXPECT_TRUE(db.Query("INSERT INTO t (a) VALUES ('x')"));
    }
}

TEST_F(LiteDB, AShortLockIsWaitedOutEvenRightAfterALongOneWasWaitedInVain)
{
    db.SetOneWaitPerLock(true);
    // Longer than the longest short lock, 350 ms, so a statement that truly waits gets through in
    // each case.
    db.SetPatience(400ms);
    TLiteDB other(folder.Path("a.vdb"), TLiteDB::TOpenMode::CreateUTF16);
    // Another connection of the program, such as the recorder, which takes the file as soon as it tries again.
    TLiteDB next(folder.Path("a.vdb"), TLiteDB::TOpenMode::CreateUTF16);
    constexpr auto TriesAgain = 0ms;
    const struct
    {
        std::chrono::milliseconds ShortLock;
        /// Whether the statement already waits, briefly, when the long lock ends.
        bool IsWaiting;
    } cases[] = {{50ms, false}, {250ms, false}, {50ms, true}, {250ms, true}, {350ms, true}};
    int round = 0;
    for (const auto& [shortLock, isWaiting] : cases) {
        SCOPED_TRACE(++round);
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), 0);
        // The first attempt waits in vain, the second is refused without a new wait, so each round
        // adds exactly one.
        EXPECT_FALSE(db.Query("INSERT INTO t (a) VALUES ('x')"));
        EXPECT_FALSE(db.Query("INSERT INTO t (a) VALUES ('x')"));
        EXPECT_EQ(db.WaitsInVain(), round);

        std::atomic_bool isTaken = false;
        std::jthread handOver([&, shortLock, isWaiting] {
            // The 30 ms let the last statement of the round start under the long lock, so that the
            // lock changes hands while it waits.
            std::this_thread::sleep_for(isWaiting ? 30ms : 0ms);
            EXPECT_EQ(other.Exec("COMMIT"), 0);
            std::this_thread::sleep_for(TriesAgain);
            EXPECT_EQ(next.Exec("BEGIN EXCLUSIVE"), 0);
            isTaken = true;
            isTaken.notify_all();
            std::this_thread::sleep_for(shortLock);
            EXPECT_EQ(next.Exec("COMMIT"), 0);
        });
        // Otherwise the statement starts only once the next connection holds the file, and so
        // meets a new lock from the outset.
        if (!isWaiting)
            isTaken.wait(false);
        EXPECT_TRUE(db.Query("INSERT INTO t (a) VALUES ('x')")) << db.LastError().toStdString();
    }
    // One row per case: the refused inserts have left nothing behind.
    EXPECT_EQ(db.GetResult("SELECT count(*) FROM t").FieldAsInteger(0), std::ssize(cases));
}

TEST_F(LiteDB, AReadOfTheProcessPastTheStatementsCostsOneWaitAsLongAsItLasts)
{
    db.SetOneWaitPerLock(true);
    db.SetPatience(50ms);
    // Such as a copy through the engine, which holds the file for reading all the while.
    TLiteDB copying(folder.Path("a.vdb"), TLiteDB::TOpenMode::ReadOnly);
    std::atomic_bool isReading = false;
    std::atomic_bool mayEnd = false;
    std::jthread copy([&] {
        copying.WhileHolding([&](sqlite3* handle) {
            // BEGIN alone locks nothing; the SELECT takes a shared lock, which the open
            // transaction keeps until COMMIT. These calls go straight to the engine, past the
            // wrapper's own statement methods.
            sqlite3_exec(handle, "BEGIN; SELECT count(*) FROM t", nullptr, nullptr, nullptr);
            isReading = true;
            isReading.notify_all();
            mayEnd.wait(false);
            return sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        });
    });
    // Without this the first write could run before the read holds its lock, and succeed.
    isReading.wait(false);
    for (int write = 1; write <= 3; ++write)
        EXPECT_FALSE(db.Query("INSERT INTO t (a) VALUES ('x')")) << write;
    EXPECT_EQ(db.WaitsInVain(), 1);
    mayEnd = true;
    mayEnd.notify_all();
    // After the join the COMMIT has run, so the last write meets no lock.
    copy.join();
    EXPECT_TRUE(db.Query("INSERT INTO t (a) VALUES ('x')")) << db.LastError().toStdString();
}

TEST_F(LiteDB, AFileRemovedOrReplacedIsToldAndNotMadeAgain)
{
    for (const bool isReplaced : {false, true}) {
        const QString path = folder.Path(isReplaced ? "replaced.vdb" : "removed.vdb");
        TLiteDB opened(path, TLiteDB::TOpenMode::CreateUTF16);
        ASSERT_EQ(opened.Exec("CREATE TABLE t (a)"), 0);
        EXPECT_FALSE(opened.HasFileMoved());
        // On Unix an open file can still be written after its name is gone, so a write would
        // succeed and be lost; the connection has to notice and refuse it.
        ASSERT_TRUE(QFile::remove(path));
        if (isReplaced) {
            ASSERT_TRUE(QFile::copy(folder.Path("a.vdb"), path));
        }

        EXPECT_TRUE(opened.HasFileMoved());
        EXPECT_FALSE(opened.Query("INSERT INTO t (a) VALUES (1)"));
        // Opening in this mode must not create a file, so after a plain removal there is still
        // none at the path.
        const TLiteDB again(path, TLiteDB::TOpenMode::Existing);
        EXPECT_EQ(again.IsOpen(), isReplaced);
        EXPECT_EQ(QFile::exists(path), isReplaced);
    }
}

TEST_F(LiteDB, AFileHeldByAnotherIsBusyNotDamaged)
{
    ASSERT_EQ(db.Exec("BEGIN EXCLUSIVE"), 0);
    // Opening has to read the file, so a lock that shuts out readers makes it fail after 10 ms.
    const TLiteDB opening(folder.Path("a.vdb"), TLiteDB::TOpenMode::CreateUTF16, 10ms);
    EXPECT_FALSE(opening.IsOpen());
    EXPECT_TRUE(opening.IsBusy() && !opening.IsCorrupt());
    ASSERT_EQ(db.Exec("COMMIT"), 0);

    TLiteDB checking(folder.Path("a.vdb"), TLiteDB::TOpenMode::CreateUTF16, 10ms);
    // The check passes first without a lock, so the failure below can only come from the lock.
    ASSERT_TRUE(checking.CheckIntegrety());
    ASSERT_EQ(db.Exec("BEGIN EXCLUSIVE"), 0);
    EXPECT_FALSE(checking.CheckIntegrety());
    EXPECT_TRUE(checking.IsBusy());
    ASSERT_EQ(db.Exec("COMMIT"), 0);
}

TEST_F(LiteDB, AFileThatIsNoDatabaseFailsAtOpeningAndStays)
{
    const QByteArray garbage(4096, 'x');
    TLiteDB broken(folder.Write("b.vdb", garbage), TLiteDB::TOpenMode::CreateUTF16);
    EXPECT_FALSE(broken.IsOpen());
    EXPECT_EQ(broken.Exec("CREATE TABLE t (a)"), -1);
    EXPECT_TRUE(broken.IsCorrupt() && !broken.IsBusy());
    // The file must stay byte for byte as it was, neither emptied nor replaced by a new database.
    EXPECT_EQ(folder.Read("b.vdb"), garbage);

    const TLiteDB missing(folder.Path("c.vdb"), TLiteDB::TOpenMode::ReadOnly);
    EXPECT_FALSE(missing.IsOpen());
    // A missing file is not reported as a damaged one.
    EXPECT_FALSE(missing.IsCorrupt());
}

TEST_F(LiteDB, ALockThatLastsWhileItsHolderWritesOnCostsOneWait)
{
    db.SetOneWaitPerLock(true);
    db.SetPatience(100ms);
    // Another connection of the program, which reads and then writes within one transaction, or writes so much that
    // it has to write the file itself before the end of its transaction.
    TLiteDB other(folder.Path("./a.vdb"), TLiteDB::TOpenMode::CreateUTF16);
    // With room for a single page, the 100,000 bytes inserted below overflow the cache, and SQLite
    // takes the exclusive lock in the middle of the transaction.
    ASSERT_EQ(other.Exec("PRAGMA cache_size = 1"), 0);
    // After the first form the SELECT takes only a shared lock, which the insert then raises; the
    // second form reserves the write from the start. Either way it counts as one lock although its
    // level changes.
    for (const char* begin : {"BEGIN", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(begin);
        const int waitsBefore = db.WaitsInVain();
        ASSERT_EQ(other.Exec(begin), 0);
        ASSERT_TRUE(other.GetResult("SELECT count(*) FROM t"));
        EXPECT_FALSE(db.Query("INSERT INTO t (a) VALUES ('x')"));
        ASSERT_TRUE(other.Query("INSERT INTO t (c) VALUES (zeroblob(100000))"));
        EXPECT_FALSE(db.Query("INSERT INTO t (a) VALUES ('x')"));
        EXPECT_EQ(db.WaitsInVain() - waitsBefore, 1);
        ASSERT_EQ(other.Exec("COMMIT"), 0);
        EXPECT_TRUE(db.Query("INSERT INTO t (a) VALUES ('x')")) << "The lock has ended";
    }
}
