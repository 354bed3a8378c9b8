// lock_holder FILE STEP...: another program on that database, which takes its locks one after the other. A step is
// "write:MS", the file taken for writing, "change:MS", the same with a change of the file's header, "read:MS", a read
// held open beside others, as a database browser or a backup tool holds one, or "pause:MS". It prints "took N" once it
// holds its Nth lock and "left N" once it has let it go.

#include "base/lite_db.h"

#include <iostream>
#include <thread>

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    // It waits for the program as long as it takes.
    TLiteDB db(QString::fromLocal8Bit(argv[1]), TLiteDB::TOpenMode::Existing, std::chrono::minutes(1));
    if (!db.IsOpen())
        return 1;
    int lock = 0;
    for (int argument = 2; argument < argc; ++argument) {
        const QStringList step = QString::fromLocal8Bit(argv[argument]).split(u':');
        const std::chrono::milliseconds length(step.value(1).toInt());
        if (step.first() == u"pause") {
            std::this_thread::sleep_for(length);
            continue;
        }
        const bool reads = step.first() == u"read";
        if (db.Exec(reads ? "BEGIN" : "BEGIN EXCLUSIVE") < 0 ||
            (reads && !db.GetResult("SELECT count(*) FROM sqlite_master")))
            return 1;
        ++lock;
        if (step.first() == u"change" && db.Exec(QString("PRAGMA user_version = %1").arg(lock)) < 0)
            return 1;
        std::cout << "took " << lock << std::endl;
        std::this_thread::sleep_for(length);
        if (db.Exec("COMMIT") < 0)
            return 1;
        std::cout << "left " << lock << std::endl;
    }
    return 0;
}
