#pragma once

#include "base/result.h"

#include <QObject>

/// Work that is done once, stage after stage in rising order, without blocking. Lives on the UI thread.
class TStages : public QObject
{
    Q_OBJECT

public:
    /// Lets the next stage begin, also after an error.
    using TDone = std::function<void(const TStatus&)>;
    using TStage = std::function<void(const TDone&)>;

    /// Stages of the same order run as they were added. Each calls its `TDone` once, whenever it is ready.
    void Add(int order, TStage stage);
    /// A stage that is ready when it returns.
    void AddStep(int order, std::function<void()> step);

    void Run();
    /// No further stage begins.
    void Abort();
    bool HasBegun() const { return fHasBegun; }
    bool IsFinished() const { return fIsFinished; }

signals:
    void Failed(const TError& reason);
    void Finished();
    void Aborted();

private:
    void RunNext();

    std::multimap<int, TStage> fWaiting;
    bool fHasBegun = false;
    bool fIsFinished = false;
    bool fIsAborted = false;
};
