#include "base/lite_db.h"
#include "support/testing.h"

#include <QCoreApplication>
#include <QProcess>

// The lock watch beside other programs, each a process of its own.

namespace {

using namespace std::chrono_literals;

QString HelperProgram(const QString& name)
{
    return QCoreApplication::applicationDirPath() + u'/' + name;
}

/// How often another program that waits for no lock was refused, running `statement` for a while (see `other_writer`).
QString RefusalsOfAnotherProgram(const QString& file, const QString& statement)
{
    QProcess other;
    other.start(HelperProgram("other_writer"), {file, "--at-once", "600", statement});
    if (!other.waitForFinished(30'000))
        return "did not end";
    return QString::fromLocal8Bit(other.readAllStandardOutput()).trimmed().section(u' ', 0, 0);
}

/// A third program, which takes its locks as the steps say (see `lock_holder`), and is ended with the test.
class TLockHolder
{
public:
    TLockHolder(const QString& file, const QStringList& steps)
    {
        fProcess.start(HelperProgram("lock_holder"), QStringList{file} + steps);
    }
    ~TLockHolder() { End(); }
    Q_DISABLE_COPY_MOVE(TLockHolder)

    /// Whether it says that line next.
    bool Says(const QByteArray& line)
    {
        while (!fProcess.canReadLine() && fProcess.waitForReadyRead(20'000)) {
        }
        return fProcess.readLine().trimmed() == line;
    }
    void End()
    {
        fProcess.kill();
        fProcess.waitForFinished();
    }

private:
    QProcess fProcess;
};

/// Gives the database file a write-ahead log and a table.
void WithWriteAheadLog(const QString& file)
{
    TLiteDB db(file, TLiteDB::TOpenMode::CreateUTF16);
    ASSERT_EQ(db.GetResult("PRAGMA journal_mode = WAL").FieldAsString(0), "wal");
    ASSERT_EQ(db.Exec("CREATE TABLE t (a)"), 0);
}

TEST(LockWatch, AnotherProgramThatWaitsForNoLockIsRefusedNothingForTheLook)
{
    const TTempFolder folder;
    const QString file = folder.Path("a.vdb");
    TLiteDB db(file, TLiteDB::TOpenMode::CreateUTF16);
    ASSERT_EQ(db.Exec("CREATE TABLE t (a)"), 0);
    ASSERT_TRUE(db.Query("INSERT INTO t VALUES (1)"));
    // As a database browser holds a read open.
    TLockHolder reader(file, {"read:60000"});
    ASSERT_TRUE(reader.Says("took 1"));

    // What may go on beside the reader: reads, transactions begun to write and given up, and copies of the file.
    const QStringList statements = {"SELECT count(*) FROM t", "BEGIN IMMEDIATE; ROLLBACK",
                                    ".backup " + folder.Path("copy.vdb")};
    for (const bool isWatched : {false, true}) {
        // The watch of a write that waited in vain to write the file beside the reader.
        std::optional<TLockWatch> watch;
        if (isWatched)
            watch.emplace(file, TLockLevel::Exclusive);
        for (const QString& statement : statements)
            EXPECT_EQ(RefusalsOfAnotherProgram(file, statement), "0") << statement << (isWatched ? ", watched" : "");
        if (watch) {
            EXPECT_FALSE(watch->HasEnded()) << "The read lasts";
        }
    }

    // Its end is seen, though it wrote nothing and no connection of the process took the file meanwhile.
    const TLockWatch watch(file, TLockLevel::Exclusive);
    std::this_thread::sleep_for(50ms);
    ASSERT_FALSE(watch.HasEnded());
    reader.End();
    EXPECT_TRUE(WaitUntil([&watch] { return watch.HasEnded(); }));
}

TEST(LockWatch, AnotherProgramThatWaitsForNoLockCommitsToAWriteAheadLogBesideTheLook)
{
    const TTempFolder folder;
    const QString file = folder.Path("a.vdb");
    const TLiteDB db(file, TLiteDB::TOpenMode::CreateUTF16);
    ASSERT_NO_FATAL_FAILURE(WithWriteAheadLog(file));
    // A reader of the log, which lets others write on beside it, and keeps the watch of an exclusive lock looking.
    TLockHolder reader(file, {"read:60000"});
    ASSERT_TRUE(reader.Says("took 1"));
    const TLockWatch watch(file, TLockLevel::Exclusive);
    std::this_thread::sleep_for(50ms);
    ASSERT_FALSE(watch.HasEnded()) << "The read lasts";
    for (const QString& statement : {QString("INSERT INTO t VALUES (1)"), QString("BEGIN IMMEDIATE; ROLLBACK"),
                                     QString("SELECT count(*) FROM t"), ".backup " + folder.Path("copy.vdb")})
        EXPECT_EQ(RefusalsOfAnotherProgram(file, statement), "0") << statement;
}

TEST(LockWatch, ALongReadOfAConnectionOfTheProcessLastsWhileItsFirstStepRuns)
{
    const TTempFolder folder;
    const QString file = folder.Path("a.vdb");
    TLiteDB db(file, TLiteDB::TOpenMode::CreateUTF16);
    ASSERT_EQ(db.Exec("CREATE TABLE t (a)"), 0);
    ASSERT_TRUE(db.Query("INSERT INTO t VALUES (1)"));
    // A worker's read that finds its one row only at its end, as a count or a sort does.
    std::atomic<bool> isDone = false;
    std::jthread worker([&] {
        TLiteDB reading(file, TLiteDB::TOpenMode::Existing);
        std::ignore = reading.GetResult("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                                        "3000000) SELECT count(*) FROM t, c");
        isDone = true;
    });
    std::this_thread::sleep_for(200ms);
    ASSERT_FALSE(isDone) << "The read is too short for the test";
    const TLockWatch watch(file, TLockLevel::Exclusive);
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(watch.HasEnded() == isDone.load()) << "The read lasts";
    worker.join();
    EXPECT_TRUE(WaitUntil([&watch] { return watch.HasEnded(); }));
}

TEST(LockWatch, AWriteToAWriteAheadLogLastsUntilItsHolderCommits)
{
    const TTempFolder folder;
    const QString file = folder.Path("a.vdb");
    const TLiteDB db(file, TLiteDB::TOpenMode::CreateUTF16);
    ASSERT_NO_FATAL_FAILURE(WithWriteAheadLog(file));
    TLockHolder writer(file, {"change:1500"});
    ASSERT_TRUE(writer.Says("took 1"));

    const TLockWatch watch(file, TLockLevel::Reserved);
    EXPECT_EQ(RefusalsOfAnotherProgram(file, "SELECT count(*) FROM t"), "0");
    EXPECT_FALSE(watch.HasEnded());
    ASSERT_TRUE(writer.Says("left 1"));
    EXPECT_TRUE(WaitUntil([&watch] { return watch.HasEnded(); }));
}

} // namespace
