/*
 * Runs a callable through Google Benchmark and hands back a single aggregate of its repetitions.
 * Register wraps the callable, Measure runs it and TAggregateReporter picks the value by name. The
 * library's list of benchmarks is global, so measurements must follow one another and never nest.
 */
#include "figures.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

/// Keeps the real or the processor time of the runs' aggregate of that name.
class TAggregateReporter : public benchmark::BenchmarkReporter
{
public:
    TAggregateReporter(const char* aggregate, bool isCPU) : fAggregate(aggregate), fIsCPU(isCPU) {}

    double Value = 0;

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Single repetitions carry no aggregate name and are passed over. Value stays 0 if no
            // name matches.
            if (run.aggregate_name == fAggregate)
                Value = fIsCPU ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        }
    }

private:
    const std::string fAggregate;
    const bool fIsCPU;
};

benchmark::internal::Benchmark* Register(const std::function<void()>& work)
{
    // Holds the callable by reference, so the benchmark must run before the caller's callable
    // ends.
    return benchmark::RegisterBenchmark("figure", [&work](benchmark::State& state) {
        for ([[maybe_unused]] auto iteration : state)
            work();
    });
}

double Measure(benchmark::internal::Benchmark* series, TAggregateReporter reporter)
{
    series->Unit(benchmark::kMillisecond)->MinTime(0.1);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Otherwise the next measurement would run this one again, with a reference to a callable that
    // is gone.
    benchmark::ClearRegisteredBenchmarks();
    return reporter.Value;
}

} // namespace

double MeasureMs(const std::function<void()>& work)
{
    return Measure(Register(work)->UseRealTime()->Repetitions(7), {"median", false});
}

double FastestCPUMs(const std::function<void()>& work)
{
    constexpr int Series = 15;
    const auto fastest = [](const std::vector<double>& times) { return *std::ranges::min_element(times); };
    return Measure(Register(work)->Repetitions(Series)->ComputeStatistics("fastest", fastest), {"fastest", true});
}

void ReportFigure(const char* name, double value)
{
    std::printf("%s %s\n", name, QByteArray::number(value, 'f', 2).constData());
    std::fflush(stdout);
}
