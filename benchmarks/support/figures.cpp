#include "figures.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

class TMedianReporter : public benchmark::BenchmarkReporter
{
public:
    double Median = 0;

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                Median = run.GetAdjustedRealTime();
        }
    }
};

} // namespace

double MeasureMs(const std::function<void()>& work)
{
    const auto series = [&work](benchmark::State& state) {
        for ([[maybe_unused]] auto iteration : state)
            work();
    };
    benchmark::RegisterBenchmark("figure", series)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.1)
        ->Repetitions(7);

    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    return reporter.Median;
}

void ReportFigure(const char* name, double value)
{
    std::printf("%s %s\n", name, QByteArray::number(value, 'f', 2).constData());
    std::fflush(stdout);
}
