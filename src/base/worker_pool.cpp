#include "worker_pool.h"

#include "base/hand_over.h"
#include "base/log.h"

TWorkerThreadPool::TWorkerThreadPool(int poolSize)
{
    for (int i = 0; i < poolSize; ++i)
        fThreads.emplace_back(QThread::create([this] { Serve(); }))->start();
}

TWorkerThreadPool::~TWorkerThreadPool()
{
    DoTerminate();
    for (const auto& thread : fThreads)
        thread->wait();
    MarkTakeOver(this);
}

void TWorkerThreadPool::AddJob(TWorkerThreadJob job)
{
    const std::scoped_lock lock(fMutex);
    fJobs.push_back(std::move(job));
    fJobAdded.notify_one();
}

void TWorkerThreadPool::DoTerminate()
{
    fStop.request_stop();
}

TWorkerThreadJob TWorkerThreadPool::NextJob()
{
    std::unique_lock lock(fMutex);
    fJobAdded.wait(lock, fStop.get_token(), [this] { return !fJobs.empty(); });
    if (fStop.stop_requested())
        return {};
    TWorkerThreadJob job = std::move(fJobs.front());
    fJobs.pop_front();
    return job;
}

void TWorkerThreadPool::Serve()
{
    while (const TWorkerThreadJob job = NextJob()) {
        try {
            job(fStop.get_token());
        } catch (const std::exception& exception) {
            qCWarning(LogBase) << "A job failed:" << exception.what();
        }
    }
    // What the jobs leave behind belongs to whoever waits for the threads' end.
    MarkHandOver(this);
}

bool SleepFor(std::chrono::milliseconds duration, const std::stop_token& stop)
{
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}
