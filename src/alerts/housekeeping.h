#pragma once

#include "alerts/run_parts.h"
#include "base/result.h"

class TDBMaintenance;
class TSavedLists;

namespace TSysOptimizing {

/// Lowers the priority of the user's other programs, but for those needed to browse and to call.
void DoOptimize(IProcessTable& processes);

} // namespace TSysOptimizing

/// The slow beat of the running program: account, keep-alive, priorities, auto-save and backup. Lives on the UI thread.
class THousekeeping final : public QObject
{
    Q_OBJECT

public:
    THousekeeping(const TRunParts& parts, TSavedLists& savedLists, TDBMaintenance& maintenance);

    /// Raises the program's own priority, makes the first priority pass and starts the timers.
    void Start();
    void Stop();

signals:
    /// Every quarter of an hour, before the lists are saved: time for reminders and re-checks.
    void UserCheck();
    /// Every quarter of an hour: time to report the marketplace statistics.
    void StatisticsDue();
    void AutoSaveFailed(const TError& failure);
    void AutoSaved();

private:
    void CheckUser();
    void Optimize();

    const TRunParts& fParts;
    TSavedLists& fSavedLists;
    TDBMaintenance& fMaintenance;
    TTimer fUserCheckTimer;
    TTimer fLoggedTimer;
    TTimer fMiscServerTimer;
};
