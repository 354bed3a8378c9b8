/*
 * Examines the database file while it is open and in use, with a second program played by a
 * separate process. One test holds a write lock, looks at the file in several ways and has the
 * other process try to write before and after each look. The other damages the file under an open
 * connection and compares what TDBFileKind reports, then does the same while the file is locked.
 */
#include "db/database_file.h"
#include "support/stored/stored.h"
#include "user_database.h"

#include <QCoreApplication>
#include <QProcess>

#include <unistd.h>

#include <thread>

namespace {

/// Another program's statement on the file, in a process of its own, which waits a moment for a lock.
QString OtherProgramRuns(const QString& file, const QString& sql)
{
    // A thread would not do: POSIX file locks belong to the process, so connections within one
    // process do not meet each other's locks in the file as a foreign program does.
    QProcess other;
    other.start(QCoreApplication::applicationDirPath() + "/other_writer", {file, sql});
    if (!other.waitForFinished(30'000))
        return "did not end";
    return QString::fromLocal8Bit(other.readAllStandardOutput()).trimmed();
}

using OpenDatabase = TUserDatabaseTest;

} // namespace

TEST_F(OpenDatabase, NoLookAtTheFileDropsTheLockOfAConnectionThatWritesToIt)
{
    const QString file = db.DBPath;
    // On POSIX systems, closing any descriptor of a file drops the locks that the process holds on
    // it. A look that opens and closes the file by itself could thus take away the worker's lock.
    const std::vector<std::pair<const char*, std::function<void()>>> looks = {
        {"a quick look at the file", [&] { std::ignore = TDBFileKind::Of(file, TDBLook::Quick); }},
        {"a thorough look at the file", [&] { std::ignore = TDBFileKind::Of(file, TDBLook::Thorough); }},
        {"a look asked of the window's connection", [&] { std::ignore = TDBFileKind::OfOpen(db.DB); }},
        {"the watch of a lock that a write met",
         [&] {
             const TLockWatch watch(file, TLockLevel::Reserved);
             std::this_thread::sleep_for(50ms);
             EXPECT_FALSE(watch.HasEnded());
         }},
    };
    const QString theirs = "INSERT INTO vurdata (IntID) VALUES ('theirs')";
    QStringList rows;
    for (const auto& [look, take] : looks) {
        TLiteDB worker(file, TLiteDB::TOpenMode::Existing);
        ASSERT_GE(worker.Exec("BEGIN IMMEDIATE"), 0) << worker.LastError();
        ASSERT_GE(worker.Exec("INSERT INTO vurdata (IntID) VALUES ('ours')"), 0) << worker.LastError();
        // Shows that the lock works before the look; otherwise the same answer afterwards would
        // prove nothing.
        ASSERT_EQ(OtherProgramRuns(file, theirs), "database is locked");
        take();
        EXPECT_EQ(OtherProgramRuns(file, theirs), "database is locked") << look;
        EXPECT_GE(worker.Exec("COMMIT"), 0) << look << ": " << worker.LastError();
        EXPECT_EQ(OtherProgramRuns(file, theirs), "ok") << look;
        rows << "ours"
             << "theirs";
    }
    // Four looks leave "ours theirs" four times. A write that slipped in early or a commit that
    // was lost would change the list.
    EXPECT_EQ(Ask("SELECT IntID FROM vurdata ORDER BY id"), rows.join(u' '));
}

TEST_F(OpenDatabase, TheWindowsConnectionTellsWhatAnotherProgramMadeOfItsFileWithoutWaitingForALock)
{
    const auto cut = [](qint64 size) {
        return [size](const QString& file) { ASSERT_EQ(::truncate(QFile::encodeName(file).constData(), size), 0); };
    };
    const auto drop = [](const QString& which) {
        return [which](const QString& file) {
            TLiteDB reading(file, TLiteDB::TOpenMode::ReadOnly);
            QStringList tables;
            // The name is a LIKE pattern: "vurdata" matches that table alone, while "vur%" gathers
            // all that begin so, and the join makes one DROP statement for each.
            ASSERT_TRUE(reading.GetResultsAsStrings(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE ?", tables, {which}));
            ASSERT_EQ(OtherProgramRuns(file, "DROP TABLE " + tables.join("; DROP TABLE ")), "ok");
        };
    };
    const auto overwrite = [](const QString& file) { ASSERT_TRUE(WriteOtherProgramsDatabaseOver(file)); };
    struct TCase
    {
        const char* Fault;
        std::function<void(const QString&)> Strike;
        TDBFileState State;
        QStringList Lacked;
    };
    const std::vector<TCase> cases = {
        {"none", [](const QString&) {}, TDBFileState::Sound, {}},
        {"one table dropped", drop("vurdata"), TDBFileState::Sound, {"vurdata"}},
        {"every table of the program dropped", drop("vur%"), TDBFileState::WithoutTables, {}},
        {"emptied", cut(0), TDBFileState::NotTheEngines, {}},
        {"cut to a few bytes", cut(10), TDBFileState::NotTheEngines, {}},
        {"another program's database written over it", overwrite, TDBFileState::WithoutTables, {}},
    };
    for (const TCase& fault : cases) {
        const TTempFolder own;
        // The connection stays open while the file is struck, so the answer must come from the
        // file as it is now.
        TDBHandling window(own.Path("vur.vdb"), clock);
        ASSERT_TRUE(window.CheckDBStructure({}));
        fault.Strike(window.DBPath);
        const TDBFileKind kind = TDBFileKind::OfOpen(window.DB);
        EXPECT_EQ(std::pair(kind.State, kind.LackedTables), std::pair(fault.State, fault.Lacked)) << fault.Fault;
    }

    // Held by another program, the file is not to be told, and the connection still waits for a lock as before.
    TLiteDB other(db.DBPath, TLiteDB::TOpenMode::Existing);
    ASSERT_GE(other.Exec("BEGIN EXCLUSIVE"), 0) << other.LastError();
    EXPECT_EQ(TDBFileKind::OfOpen(db.DB).State, TDBFileState::Held);
    // The lock is let go after 300 ms. The write below has to wait that long and succeed, which
    // shows that the look before it did not switch off the connection's waiting. Declared after
    // the other connection, the thread is joined before that one closes.
    std::jthread release([&other] {
        std::this_thread::sleep_for(300ms);
        other.Exec("COMMIT");
    });
    EXPECT_GE(db.DB.Exec("PRAGMA user_version = 7"), 0) << db.DB.LastError();
    EXPECT_EQ(db.DB.WaitsInVain(), 0);
}
