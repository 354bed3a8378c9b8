/*
 * Times the database layer on throwaway databases and prints a figure for each operation. Two
 * figures divide the layer's time by that of a bare SQLite statement on the same connection, one
 * divides the time in a large table by that in a small one, and the others are absolute.
 * Preparation stays outside the timed lambdas. For the lock figure the program starts itself again
 * with --hold-lock, and that copy keeps the file locked while this one watches it.
 */
#include "base/dates.h"
#include "db/db_handling.h"
#include "support/figures.h"

#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <thread>

namespace {

/// A new user database in a folder of its own.
struct TScratchDatabase
{
    TScratchDatabase() { Require(Database.CheckDBStructure({})); }

    static void Require(const TStatus& status)
    {
        if (!status)
            qFatal("%s", qPrintable(status.Error().Message));
    }

    // All rows share one transaction, so SQLite commits once and not once for each row.
    void Fill(int rows, const std::function<TResult<int>(int)>& addRow)
    {
        Require(Database.Transaction([&] {
            for (int row = 0; row < rows; ++row)
                std::ignore = addRow(row);
            return TStatus();
        }));
    }

    // The deleter finalizes the statement. Callers declare the result after their
    // TScratchDatabase, so it goes before the connection does.
    std::shared_ptr<sqlite3_stmt> Prepare(const char* sql) const
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(Database.DB.Handle(), sql, -1, &statement, nullptr);
        return {statement, sqlite3_finalize};
    }

    // The order counts: Database is built from Folder and Clock, and is destroyed before them, so
    // the folder is removed last.
    QTemporaryDir Folder;
    TSystemClock Clock;
    TDBHandling Database{Folder.filePath("vur.vdb"), Clock};
};

QString FeedId(int number)
{
    return QString::number(400'000'000 + number);
}

TDataEntry ParkedCar(int number)
{
    TDataEntry car;
    car.IntID = FeedId(number);
    // Dates lie 61 seconds apart, so no two cars share one: number 0 has 09:30:00, number 1 has
    // 09:31:01.
    car.Date = car.LastUpdate = QDateTime({2026, 3, 10}, {9, 30}).addSecs(number * 61);
    car.Marketplace = mpMobile;
    car.URL = "https://example.org/fahrzeuge/details.html?id=" + car.IntID;
    car.PicURL = "https://example.org/bilder/" + car.IntID + ".jpg";
    car.CarLabel = "Volkswagen Golf 2.0 TDI Highline";
    car.Description = QString("Scheckheftgepflegt, aus erster Hand. ").repeated(12);
    car.Costs = "12490";
    car.PriceHistory.Add(12990, car.Date);
    car.Postalcode = "50667";
    car.City = "Köln";
    car.Telephone = {"0221 4710123", "0171 3920012"};
    car.Fuel = "Diesel";
    car.Kilometer = "98000";
    car.Power = "110 (150 PS)";
    car.IsParked = true;
    return car;
}

// A result of 3 means that AddIntID takes three times as long as the bare insert.
double RecordRatio()
{
    TScratchDatabase scratch;
    const QString id = FeedId(0);
    const QString date = DateTimeToSql(scratch.Clock.Now());
    const auto insert = scratch.Prepare("INSERT INTO vurdata (IntID, date) VALUES (?, ?)");
    const double bare = MeasureMs([&] {
        // SQLITE_STATIC makes no copy, so id and date must outlive the steps. The length of -1
        // reads up to the terminating zero.
        sqlite3_bind_text16(insert.get(), 1, id.utf16(), -1, SQLITE_STATIC);
        sqlite3_bind_text16(insert.get(), 2, date.utf16(), -1, SQLITE_STATIC);
        sqlite3_step(insert.get());
        // Without the reset, the binds of the next pass would be refused.
        sqlite3_reset(insert.get());
    });
    return MeasureMs([&] { std::ignore = scratch.Database.Seen.AddIntID(id, sePKW); }) / bare;
}

double DuplicateCheckMs(int rows)
{
    TScratchDatabase scratch;
    TSeenOffers& seen = scratch.Database.Seen;
    scratch.Fill(rows, [&](int row) { return seen.AddIntID(FeedId(row), sePKW); });
    int unseen = rows;
    // Rows 0 to rows - 1 are stored and the counter is raised before use, so every look-up is a
    // miss with a new id: after 500 rows the first is 400000501.
    return MeasureMs([&] { seen.EntryAlreadyExists(FeedId(++unseen), sePKW); });
}

double WatchListRatio()
{
    TScratchDatabase scratch;
    TOfferStore& offers = scratch.Database.Offers;
    scratch.Fill(2000, [&](int row) { return offers.AddDataEntry(ParkedCar(row)); });

    const auto select =
        scratch.Prepare("SELECT * FROM vurdata WHERE IsParked = 1 AND marketplace IS NOT NULL ORDER BY date DESC");
    const int columns = sqlite3_column_count(select.get());
    const double bare = MeasureMs([&] {
        while (sqlite3_step(select.get()) == SQLITE_ROW) {
            for (int column = 0; column < columns; ++column) {
                // Text is read as UTF-16 and everything else as an integer, so that no number is
                // converted to text on the bare side.
                if (sqlite3_column_type(select.get(), column) == SQLITE_TEXT)
                    sqlite3_column_text16(select.get(), column);
                else
                    sqlite3_column_int64(select.get(), column);
            }
        }
        sqlite3_reset(select.get());
    });
    return MeasureMs([&] { std::ignore = offers.GetParkingEntries(sePKW); }) / bare;
}

double ParkThousandMs()
{
    TScratchDatabase scratch;
    TDataEntries cars;
    scratch.Fill(1000, [&](int row) {
        const TResult<int> id = scratch.Database.Seen.AddIntID(FeedId(row), sePKW);
        // Keeps the id from the database with the car, at the index that equals its row.
        cars.emplace_back(ParkedCar(row)).ID = *id;
        return id;
    });
    // The work is repeated on the same thousand cars, so from the second pass on they have all
    // been through AddOrUpdateEntry before. The transaction's commit is part of the time.
    return MeasureMs(
        [&] { scratch.Fill(1000, [&](int row) { return scratch.Database.Offers.AddOrUpdateEntry(cars[row]); }); });
}

/// Holds the file for writing, as another program would, until it is ended: the watch's look at another process's lock
/// is another than at one of its own process.
int HoldLock(const char* file)
{
    sqlite3* other = nullptr;
    if (sqlite3_open(file, &other) != SQLITE_OK || sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr))
        return 1;
    std::puts("held");
    // Standard output to a pipe is buffered, so without the flush the waiting parent would not see
    // the line.
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::hours(1));
    return 0;
}

double ProcessorSeconds()
{
    // This clock counts all threads of the process, so a thread that the watch runs is included.
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// The share of one core that the watch takes while another program holds the file for a minute.
double LockWatchCPUPercent(const char* self)
{
    constexpr auto Lasts = std::chrono::minutes(1);
    QTemporaryDir folder;
    const QString file = folder.filePath("a.vdb");
    // The TLiteDB is a temporary that ends with this statement, before the other program takes its
    // lock.
    if (TLiteDB(file, TLiteDB::TOpenMode::CreateUTF16).Exec("CREATE TABLE t (a)") != 0)
        qFatal("No database");
    QProcess other;
    other.start(QString::fromLocal8Bit(self), {"--hold-lock", file});
    if (!other.waitForReadyRead(10'000))
        qFatal("The other program took no lock");
    // The watch lives in an inner scope, so the cost of starting and ending it is counted too.
    const double before = ProcessorSeconds();
    {
        const TLockWatch watch(file, TLockLevel::Reserved);
        std::this_thread::sleep_for(Lasts);
        if (watch.HasEnded())
            qFatal("The watch saw the lock end");
    }
    const double used = ProcessorSeconds() - before;
    other.kill();
    other.waitForFinished();
    // For example, 0.6 seconds of processor time in 60 seconds give 1 percent.
    return 100 * used / std::chrono::duration<double>(Lasts).count();
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to come first, or the started copy would run the benchmarks itself and start further
    // copies.
    if (argc == 3 && std::strcmp(argv[1], "--hold-lock") == 0)
        return HoldLock(argv[2]);
    ReportFigure("db.record.ratio", RecordRatio());
    // About 1 means that the table's size does not matter; 100 would mean that the time grows in
    // step with the rows.
    ReportFigure("db.duplicate.growth", DuplicateCheckMs(50'000) / DuplicateCheckMs(500));
    ReportFigure("db.watchlist.ratio", WatchListRatio());
    ReportFigure("db.park1000.ms", ParkThousandMs());
    ReportFigure("db.lockwatch.cpu.percent", LockWatchCPUPercent(argv[0]));
}
