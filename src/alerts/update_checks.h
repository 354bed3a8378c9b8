#pragma once

#include "alerts/run_parts.h"
#include "net/update_handler.h"

/// Looks for a newer program at the start and with every account answer, and keeps the time of the last look. Lives
/// on the UI thread.
class TUpdateChecks final : public QObject
{
    Q_OBJECT

public:
    explicit TUpdateChecks(const TRunParts& parts);

    void CheckAtStart() { Check(false, true); }
    /// A full check, whatever the dealer chose to ignore.
    void CheckNow() { Check(true, false); }

signals:
    /// Any check found a newer version: time to show the link.
    void UpdateAvailable();
    /// A full check did: time for the update window, whose answer belongs in the setting `UpdateIgnoreDays`.
    void OnUpdateFound(const TUpdateInfo& updateInfo);

private:
    void Check(bool forceCheck, bool startCheck);
    void OnAfterUpdateCheck(bool onlyNotifies);

    const TRunParts& fParts;
    TVURUpdateHandler fUpdateHandler;
};
