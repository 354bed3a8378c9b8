#include "cycle_service.h"

namespace {

constexpr auto Pause = 10s;

} // namespace

TCycleService::TCycleService(const TRunParts& parts, const TMainLists& lists)
    : fParts(parts), fLists(lists), fTimer(parts.Clock, [this] { Run(); })
{
}

void TCycleService::SetEnabled(bool enabled)
{
    if (std::exchange(fEnabled, enabled) != enabled)
        Arm();
    emit Switched(enabled);
}

void TCycleService::Run()
{
    if (fIsRunning || !IsOpen())
        return Arm();

    fIsRunning = true;
    fTimer.Stop();
    const auto fetch = [cycle = BeginCycle(), options = fParts.Network()](const std::stop_token& stop) {
        return cycle.Read(TVURHTTP(options).HTTPMethod(cycle.Request, stop).Body);
    };
    fWorker.Run(this, fetch, [this](const std::function<void()>& apply) {
        if (IsOpen())
            apply();
        fIsRunning = false;
        Arm();
        emit CycleEnded();
    });
}

void TCycleService::Stop()
{
    fIsStopped = true;
    fTimer.Stop();
    fWorker.DoTerminate();
}

void TCycleService::List(TVURDataList& list, const TDataEntries& cars)
{
    QList<TFeedOffer> rows;
    for (const TDataEntry& car : cars)
        rows.emplace_back(car).Offer.ID = 0;
    if (!rows.isEmpty())
        list.AddFeedOffers(rows);
}

void TCycleService::Arm()
{
    if (fEnabled && !fIsRunning && !fIsStopped)
        fTimer.StartOnce(Pause);
    else
        fTimer.Stop();
}
