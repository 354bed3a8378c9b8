#include "stages.h"

void TStages::Add(int order, TStage stage)
{
    fWaiting.emplace(order, std::move(stage));
}

void TStages::AddStep(int order, std::function<void()> step)
{
    Add(order, [step = std::move(step)](const TDone& done) {
        step();
        done({});
    });
}

void TStages::Run()
{
    if (!std::exchange(fHasBegun, true))
        RunNext();
}

void TStages::Abort()
{
    fIsAborted = true;
    emit Aborted();
}

void TStages::RunNext()
{
    if (fWaiting.empty()) {
        fIsFinished = true;
        emit Finished();
        return;
    }
    const TStage stage = std::move(fWaiting.extract(fWaiting.begin()).mapped());
    stage([self = QPointer(this)](const TStatus& status) {
        if (!self || self->fIsAborted)
            return;
        if (!status)
            emit self->Failed(status.Error());
        self->RunNext();
    });
}
