#pragma once

#include "base/mailbox.h"
#include "base/worker_pool.h"

#include <QPointer>

/// Runs work off the UI thread and brings its result back. Lives on the UI thread; destroying it stops the work and
/// drops the results that have not arrived. Work that may hang on a slow peer deserves a worker of its own.
class TVURBGWorker
{
public:
    explicit TVURBGWorker(int threads = 5) : fPool(threads) {}

    /// Runs work whose outcome nobody waits for.
    void Run(TWorkerThreadJob work) { fPool.AddJob(std::move(work)); }

    /// Runs `work(stop_token)` on a pool thread, then `done(result)` on the UI thread, unless `context` is gone by
    /// then. `work` owns copies of all it needs, since its caller may be gone before it ends.
    template <class TWork, class TDone>
    void Run(QObject* context, TWork work, TDone done)
    {
        fPool.AddJob([this, alive = QPointer(context), work = std::move(work),
                      done = std::move(done)](const std::stop_token& stop) mutable {
            auto deliver = [alive, done = std::move(done), result = work(stop)]() mutable {
                if (alive)
                    done(std::move(result));
            };
            if (!stop.stop_requested())
                fMailbox.Post(std::move(deliver));
        });
    }

    /// Runs `call` on the UI thread, unless this worker is gone by then. For the work, to report its progress.
    template <class TCall>
    void Post(TCall call)
    {
        fMailbox.Post(std::move(call));
    }

    /// Asks all work to stop, without waiting for it.
    void DoTerminate() { fPool.DoTerminate(); }

private:
    // Declared first, so that it outlives the threads that post to it.
    TMailbox fMailbox;
    TWorkerThreadPool fPool;
};
