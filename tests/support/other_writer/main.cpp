// other_writer FILE STATEMENT: another program, in a process of its own, that runs one statement on a database file.
// It waits a moment for a lock, as such programs do, and prints "ok" or the engine's reason.
//
// other_writer FILE --at-once MS STATEMENT: one that waits for no lock, as the engine's own shell does not: it runs the
// statement again and again for MS milliseconds and prints "REFUSED of RUNS refused". A STATEMENT ".backup TARGET"
// copies the file to TARGET as that shell does.

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

int Run(sqlite3* database, const char* statement)
{
    constexpr const char* Backup = ".backup ";
    if (std::strncmp(statement, Backup, std::strlen(Backup)) != 0)
        return sqlite3_exec(database, statement, nullptr, nullptr, nullptr);
    sqlite3* target = nullptr;
    int code = sqlite3_open(statement + std::strlen(Backup), &target);
    if (sqlite3_backup* copy = code == SQLITE_OK ? sqlite3_backup_init(target, "main", database, "main") : nullptr) {
        while ((code = sqlite3_backup_step(copy, 100)) == SQLITE_OK) {
        }
        sqlite3_backup_finish(copy);
    }
    sqlite3_close(target);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

} // namespace

int main(int argc, char** argv)
{
    const bool atOnce = argc == 5 && std::strcmp(argv[2], "--at-once") == 0;
    if (argc != 3 && !atOnce) {
        std::fputs("other_writer FILE [--at-once MS] STATEMENT\n", stderr);
        return 2;
    }
    constexpr int PatienceMs = 200;
    sqlite3* database = nullptr;
    int code = sqlite3_open_v2(argv[1], &database, SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK && atOnce) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[3]));
        int runs = 0;
        int refused = 0;
        for (; std::chrono::steady_clock::now() < end; ++runs)
            refused += (Run(database, argv[4]) & 0xff) == SQLITE_BUSY ? 1 : 0;
        std::printf("%d of %d refused\n", refused, runs);
    } else {
        if (code == SQLITE_OK) {
            sqlite3_busy_timeout(database, PatienceMs);
            code = Run(database, argv[2]);
        }
        std::puts(code == SQLITE_OK ? "ok" : sqlite3_errmsg(database));
    }
    sqlite3_close(database);
    return 0;
}
