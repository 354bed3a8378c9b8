#pragma once

#include "alerts/main_lists.h"
#include "alerts/run_parts.h"
#include "base/bg_worker.h"

/// What the rating and the TOP offers share: while switched on, one request after the other, each ten seconds after
/// the last has ended. Lives on the UI thread.
class TCycleService : public QObject
{
    Q_OBJECT

public:
    /// The switch, also while a cycle runs.
    bool Enabled() const { return fEnabled; }
    /// A cycle that is running when it is switched off still completes.
    void SetEnabled(bool enabled);

    /// Starts a cycle now, unless one is running.
    void Run();
    /// Ends the running cycle without its result, for good.
    void Stop();

signals:
    /// Raised by every `SetEnabled`.
    void Switched(bool enabled);
    void CycleEnded();

protected:
    struct TCycle
    {
        THTTPRequest Request;
        /// Reads the body, which is empty after a failure, on a worker. What it answers runs on the UI thread.
        std::function<std::function<void()>(const QByteArray&)> Read;
    };

    TCycleService(const TRunParts& parts, const TMainLists& lists);

    /// Called only while the window has its lists, and so is what comes of it.
    virtual TCycle BeginCycle() = 0;

    /// Puts cars on top of the rated or the TOP list. The number that the feed gave them stays behind: as an `ID` it
    /// would name some other car's database row.
    static void List(TVURDataList& list, const TDataEntries& cars);

    const TRunParts& fParts;
    const TMainLists& fLists;

private:
    bool IsOpen() const { return !fIsStopped && fLists.IsAttached(); }
    void Arm();

    bool fEnabled = false;
    bool fIsRunning = false;
    bool fIsStopped = false;
    TTimer fTimer;
    TVURBGWorker fWorker{1};
};
