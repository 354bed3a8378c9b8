/*
 * Sets up the process, the data folder and the main window for benchmarks of the whole program.
 * MeasureProgram is the outer frame, as the other functions rely on the application object that it
 * creates. Within it, Prepare comes before the program's start and ShowCars after the login.
 */
#include "measured_program.h"

#include "support/feed/open_search.h"
#include "support/samples/samples.h"
#include "support/test_environment.h"
#include "ui/browser/browser_engine.h"

#include <QTimer>

namespace {

constexpr int CarSearches = 200;
constexpr auto SettlingTime = 5s;

/// The offscreen platform complains of every alert that fades.
void ShowUnlessOffscreenComplaint(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith(u"This plugin does not support"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int MeasureProgram(int argc, char** argv, const std::function<void()>& measure)
{
    const TTestEnvironment environment;
    qInstallMessageHandler(ShowUnlessOffscreenComplaint);
    TBrowserEngine::PrepareApplication();
    const QApplication application(argc, argv);
    // Otherwise closing the last window, such as a dialog, could end the application during a
    // measurement.
    QApplication::setQuitOnLastWindowClosed(false);
    measure();
    return EXIT_SUCCESS;
}

double Ms(const QElapsedTimer& watch)
{
    // Nanoseconds keep the fraction: 1,500,000 give 1.5, where whole milliseconds would give 1.
    return static_cast<double>(watch.nsecsElapsed()) / 1e6;
}

void RunFor(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void Prepare(const TTestProgram& program, const std::function<void(TDBHandling&)>& prepare)
{
    program.SkipWelcome();
    const TSystemClock clock;
    // The connection is local, so it is gone when Prepare returns.
    TDBHandling db(program.Folders().GetVURDBFile(), clock);
    const auto work = [&] {
        prepare(db);
        return TStatus();
    };
    // The structure is checked first, and `prepare` runs only if that succeeds.
    if (!db.CheckDBStructure("50667") || !db.Transaction(work))
        qFatal("The database could not be prepared.");
}

void StoreOpenSearch(TDBHandling& db, TSearchEntryType type)
{
    TSearchEntry everything = OpenSearch(type);
    everything.Country = AnyValue;
    std::ignore = db.Searches.AddSearchEntry(everything);
}

void StoreCarSearches(TDBHandling& db)
{
    StoreOpenSearch(db, sePKW);
    // Starts at 1 because the open search is the first of the 200.
    for (int number = 1; number < CarSearches; ++number)
        std::ignore = db.Searches.AddSearchEntry(SampleSearch(sePKW, number));
}

const TWindowParts& ShowCars()
{
    auto* window = WaitForWindow<TMain>();
    if (!WaitUntil([window] { return window->Parts().StartUp.IsFinished(); }))
        qFatal("The start-up does not end.");
    window->showNormal();
    window->resize(1920, 1080);
    window->Parts().Menu.Open(pgCars, sePKW);
    // Lets work left over from the start run out, so that it does not count in what is measured
    // next.
    RunFor(SettlingTime);
    return window->Parts();
}
