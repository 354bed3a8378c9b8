// other_writer FILE STATEMENT: another program, in a process of its own, that runs one statement on a database file.
// It waits a moment for a lock, as such programs do, and prints "ok" or the engine's reason.

#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("other_writer FILE STATEMENT\n", stderr);
        return 2;
    }
    constexpr int PatienceMs = 200;
    sqlite3* database = nullptr;
    int code = sqlite3_open_v2(argv[1], &database, SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(database, PatienceMs);
        code = sqlite3_exec(database, argv[2], nullptr, nullptr, nullptr);
    }
    std::puts(code == SQLITE_OK ? "ok" : sqlite3_errmsg(database));
    sqlite3_close(database);
    return 0;
}
