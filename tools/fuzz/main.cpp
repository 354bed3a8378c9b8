#include "base/files.h"
#include "mutator.h"
#include "readers.h"
#include "support/memory/peak_memory.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <unistd.h>

#include <cmath>
#include <iostream>

namespace {

/// An input that takes longer counts as a hang, and the alarm ends the process.
constexpr int PatienceSeconds = 20;
/// How many of its slowest inputs a run leaves behind.
constexpr size_t SlowestKept = 3;

struct TSlowInput
{
    qint64 Nanoseconds;
    QByteArray Input;
};

/// Keeps the slowest inputs so far, the slowest first.
void KeepIfSlow(std::vector<TSlowInput>& slowest, qint64 nanoseconds, const QByteArray& input)
{
    if (slowest.size() == SlowestKept && nanoseconds <= slowest.back().Nanoseconds)
        return;
    const auto faster =
        std::ranges::find_if(slowest, [&](const TSlowInput& kept) { return kept.Nanoseconds < nanoseconds; });
    slowest.insert(faster, {nanoseconds, input});
    if (slowest.size() > SlowestKept)
        slowest.pop_back();
}

/// Leaves the inputs behind as READER.slow1 and on, so that each can be fed again, and names them.
void ReportSlowest(const QString& name, const std::vector<TSlowInput>& slowest)
{
    QStringList named;
    for (size_t rank = 0; rank < slowest.size(); ++rank) {
        const QString file = QString("%1.slow%2").arg(name).arg(rank + 1);
        if (!WriteFile(file, slowest[rank].Input))
            qFatal("Could not write %s", qPrintable(file));
        named << QString("%1 ms in %2").arg(slowest[rank].Nanoseconds / 1e6, 0, 'f', 1).arg(file);
    }
    std::cout << qPrintable(name) << ": slowest " << qPrintable(named.join(", ")) << '\n';
}

/// Each input is written down before it is read, so the one that ends the process is left behind.
void Fuzz(const QString& name, const TReader& reader, std::chrono::seconds duration)
{
    QFile latest(name + ".finding");
    if (!latest.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        qFatal("%s", qPrintable(latest.errorString()));

    TMutator mutator(reader.Samples, QRandomGenerator::global()->generate());
    const TPeakMemory memory;
    std::vector<TSlowInput> slowest;
    qint64 count = 0;
    for (const QDeadlineTimer deadline(duration); !deadline.hasExpired(); ++count) {
        const QByteArray input = mutator.Next();
        latest.resize(0);
        latest.write(input);
        alarm(PatienceSeconds);
        QElapsedTimer timer;
        timer.start();
        reader.Read(input);
        KeepIfSlow(slowest, timer.nsecsElapsed(), input);
    }
    latest.remove();
    std::cout << qPrintable(name) << ": " << count << " inputs, no finding, a peak of " << std::lround(memory.PeakMB())
              << " MB\n";
    ReportSlowest(name, slowest);
}

} // namespace

// fuzz                  lists the readers
// fuzz READER SECONDS   feeds one of them bad input
// fuzz READER FILE      feeds it that file
int main(int argc, char** argv)
{
    const TTestEnvironment environment;
    const QApplication application(argc, argv);
    const QString name = QApplication::arguments().value(1);
    const QString argument = QApplication::arguments().value(2);
    if (!Readers().contains(name)) {
        std::cout << qPrintable(Readers().keys().join(u'\n')) << '\n';
        return name.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    TSurroundings surroundings;
    const TReader reader = Readers()[name](surroundings);
    if (const TResult<QByteArray> input = ReadFile(argument))
        reader.Read(*input);
    else
        Fuzz(name, reader, std::chrono::seconds(argument.toInt()));
}
