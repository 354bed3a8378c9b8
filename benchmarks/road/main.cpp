/*
 * Runs the whole program and reports its start time, the delay from an offer leaving the feed to
 * its being painted, and its processor use when idle. For the busy day, TTimedFeed serves the
 * polls from this same process and starts the timers, while TPaintWatch blocks until the new rows
 * are on screen. The database, the saved list and the settings must be ready before the program
 * starts.
 */
#include "app/login_dialog.h"
#include "support/figures.h"
#include "support/program/measured_program.h"
#include "support/samples/samples.h"

#include <QJsonDocument>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <ctime>

namespace {

constexpr int ListedRows = 5000;
constexpr int ParkedRows = 2000;
constexpr int Answers = 200;
constexpr int OffersInAnswer = 10;
constexpr auto IdleTime = 20s;

/// A data service in this process, because only that knows when the last byte of an answer has left.
class TTimedFeed final : public QTcpServer
{
public:
    TTimedFeed()
    {
        // No port is given, so the system picks a free one, which Host reads back.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QIODevice::readyRead, [this, socket] { Answer(*socket); });
        });
    }

    QString Host() const { return "127.0.0.1:" + QString::number(serverPort()); }

    /// What the next poll gets.
    QJsonArray Items;
    QElapsedTimer SinceFirstPoll;
    QElapsedTimer SinceItemsLeft;

private:
    void Answer(QTcpSocket& socket)
    {
        if (!socket.readAll().contains("cmd=GETDATA"))
            return;
        if (!SinceFirstPoll.isValid())
            SinceFirstPoll.start();
        // Taking the items leaves an empty array, so each batch goes out once and later polls get
        // none.
        const QJsonArray items = std::exchange(Items, {});
        const QByteArray body = QJsonDocument(QJsonObject{{"lid", 1}, {"items", items}}).toJson(QJsonDocument::Compact);
        socket.write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // The write only fills the buffer, so the clock starts just before the flush. Empty
        // answers leave it alone.
        if (!items.isEmpty())
            SinceItemsLeft.start();
        socket.flush();
    }
};

/// Runs until a list has been painted with that many rows.
class TPaintWatch final : public QEventLoop
{
public:
    TPaintWatch(const TVURDataList& list, int rows) : fList(list), fRows(rows)
    {
        // A table view paints on its viewport, so that is where the paint events arrive.
        list.findChild<QTableView*>()->viewport()->installEventFilter(this);
        // With this watch as its context, the timer dies with it and cannot fire after a timely
        // paint.
        QTimer::singleShot(10s, this, [this] { qFatal("Only %d of %d rows were painted.", fList.Count(), fRows); });
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The loop ends when the paint that begins here is over.
        if (event->type() == QEvent::Paint && fList.Count() >= fRows)
            quit();
        // The event must go on to the viewport, or nothing would be painted.
        return false;
    }

private:
    const TVURDataList& fList;
    const int fRows;
};

void StoreBusyDay(const TFolders& folders, TDBHandling& db)
{
    StoreCarSearches(db);

    TListSnapshot list;
    for (TDataEntry& offer : SampleOffers(sePKW, ListedRows + ParkedRows)) {
        offer.PicURL.clear();
        // Parked offers are not added to the list, so its size stays at 5000 once reached: the
        // first 5000 offers are listed and the other 2000 are parked.
        offer.IsParked = list.Rows.size() == ListedRows;
        std::ignore = db.Offers.AddDataEntry(offer);
        if (!offer.IsParked)
            list.Rows.append({offer});
    }
    std::ignore = SaveListToFile(folders.GetVURVehiclesDir() + "/1.dat", list);
}

/// From the fastest answer to the slowest.
std::vector<double> LatenciesMs(TStandIn& standIn, TTimedFeed& feed, TVURDataList& cars)
{
    std::vector<double> times;
    for (int answer = 0; answer < Answers; ++answer) {
        feed.Items = standIn.Control("deliver", {{"count", OffersInAnswer}})["items"].toArray();
        TPaintWatch(cars, ListedRows + OffersInAnswer).exec();
        times.push_back(Ms(feed.SinceItemsLeft));
        // Back to 5000 rows; otherwise the next watch would find its 5010 rows at once and end on
        // a paint without the new offers.
        cars.DeleteNodes(cars.Rows().mid(ListedRows));
    }
    std::ranges::sort(times);
    return times;
}

void MeasureBusyDay()
{
    // Declared before the program, so that it outlives it.
    TTimedFeed feed;
    TTestProgram program;
    Prepare(program, [&](TDBHandling& db) { StoreBusyDay(program.Folders(), db); });
    program.ChangeSettings([&](TProperties& settings) {
        settings.ForcedDataServer = feed.Host();
        settings.MaxCars = 2 * ListedRows;
    });

    program.Start();
    QElapsedTimer sinceLogin;
    // Has to be connected before LogIn, which leads to the dialog being accepted.
    QObject::connect(WaitForWindow<TLoginDialog>(), &QDialog::accepted, [&] { sinceLogin.start(); });
    TTestProgram::LogIn();
    TVURDataList& cars = ShowCars().DM.Lists.Cars(sePKW);
    if (cars.Count() != ListedRows)
        qFatal("The saved list did not come back.");
    // Both timers are still running, so their difference is the time from login to first poll:
    // 9000 ms less 7800 ms gives 1200 ms.
    ReportFigure("road.start.ms", Ms(sinceLogin) - Ms(feed.SinceFirstPoll));
    const std::vector<double> latencies = LatenciesMs(program.StandIn, feed, cars);
    ReportFigure("road.latency.median.ms", latencies[Answers / 2]);
    // Index 200 * 99 / 100 - 1 = 197 of the sorted times, which leaves two slower answers above
    // it.
    ReportFigure("road.latency.p99.ms", latencies[Answers * 99 / 100 - 1]);
}

void MeasureIdleDay()
{
    TTestProgram program;
    Prepare(program, [](TDBHandling& db) {
        for (const TSearchEntryType type : VehicleCategories)
            StoreOpenSearch(db, type);
    });
    program.Start();
    TTestProgram::LogIn();
    ShowCars();

    // Counts the processor time of all threads in the process, so it can exceed the time that
    // passes.
    const std::clock_t before = std::clock();
    RunFor(IdleTime);
    const double busySeconds = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
    ReportFigure("road.idle.cpu.percent", 100 * busySeconds / static_cast<double>(IdleTime.count()));
}

} // namespace

int main(int argc, char** argv)
{
    return MeasureProgram(argc, argv, [] {
        MeasureBusyDay();
        MeasureIdleDay();
    });
}
