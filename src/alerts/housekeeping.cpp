/*
 * Does the recurring chores of a run on three timers. `Start` makes a priority pass at once, while
 * the account check, the auto-save and the backup wait for the first beat of the user timer. On
 * each such beat the listeners of `UserCheck` are called before the lists are saved, and the
 * outcome of the save is passed on as a signal.
 */
#include "housekeeping.h"

#include "alerts/storage/db_maintenance.h"
#include "alerts/storage/saved_lists.h"
#include "base/text.h"

namespace {

constexpr auto UserCheckInterval = 15min;
constexpr auto LoggedInterval = 6min;
constexpr auto MiscServerInterval = 15min;

// The whole file name must match: `explorer` and `explorer.exe` do, `explorer2.exe` does not.
// Processes already below normal are left alone, so repeated passes do not lower them again.
bool KeepsItsPriority(const TProcessInfo& process)
{
    static const QRegularExpression needed = CaselessRegEx(
        R"(^(explorer|vur|phoner|skype|firefox|iexplore|opera|safari|dialer|brevanto)(\.exe|-bin|-esr)?$)");
    return process.IsBelowNormal || needed.match(process.FileName).hasMatch();
}

} // namespace

void TSysOptimizing::DoOptimize(IProcessTable& processes)
{
    for (const TProcessInfo& process : processes.OtherProcesses()) {
        if (!KeepsItsPriority(process))
            processes.LowerPriority(process.Id);
    }
}

THousekeeping::THousekeeping(const TRunParts& parts, TSavedLists& savedLists, TDBMaintenance& maintenance)
    : fParts(parts),
      fSavedLists(savedLists),
      fMaintenance(maintenance),
      fUserCheckTimer(parts.Clock, [this] { CheckUser(); }),
      fLoggedTimer(parts.Clock, [this] { fParts.Account.SetStillLogged(); }),
      fMiscServerTimer(parts.Clock, [this] { emit StatisticsDue(); })
{
}

void THousekeeping::Start()
{
    fParts.Platform.Processes().RaiseOwnPriority();
    Optimize();
    fUserCheckTimer.Start(UserCheckInterval);
    fLoggedTimer.Start(LoggedInterval);
    fMiscServerTimer.Start(MiscServerInterval);
}

void THousekeeping::Stop()
{
    fUserCheckTimer.Stop();
    fLoggedTimer.Stop();
    fMiscServerTimer.Stop();
}

void THousekeeping::CheckUser()
{
    fParts.Account.GetUserData();
    Optimize();
    emit UserCheck();
    if (fParts.Properties().AutoSaveVehicleLists) {
        fSavedLists.SaveVehicles(true, this, [this](const TStatus& status) {
            if (status)
                emit AutoSaved();
            else
                emit AutoSaveFailed(status.Error());
        });
    }
    // Does not wait for the callback of the save above.
    fMaintenance.MakeDBBackup(BackupInterval);
}

void THousekeeping::Optimize()
{
    // Read at every pass, so a change of the setting counts from the next beat on. Turning it off
    // raises no priority that was lowered before.
    if (fParts.Properties().DoOptimization)
        TSysOptimizing::DoOptimize(fParts.Platform.Processes());
}
