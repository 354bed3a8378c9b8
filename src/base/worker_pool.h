#pragma once

#include <QThread>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

/// Work for a pool thread. It must return promptly once the token asks it to stop.
using TWorkerThreadJob = std::function<void(std::stop_token)>;

/// A fixed number of threads that serve one first-in, first-out list of jobs. Any thread may add a job.
class TWorkerThreadPool
{
public:
    explicit TWorkerThreadPool(int poolSize);

    /// Stops, and waits for the jobs that are running.
    ~TWorkerThreadPool();

    void AddJob(TWorkerThreadJob job);

    /// Asks the running jobs to stop and starts no further one, without waiting.
    void DoTerminate();

private:
    TWorkerThreadJob NextJob();
    void Serve();

    std::stop_source fStop;
    std::mutex fMutex;
    std::condition_variable_any fJobAdded;
    std::deque<TWorkerThreadJob> fJobs;
    std::vector<std::unique_ptr<QThread>> fThreads;
};

/// Sleeps on a worker thread. False when a stop cut the sleep short.
bool SleepFor(std::chrono::milliseconds duration, const std::stop_token& stop);
