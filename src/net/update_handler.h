#pragma once

#include "base/bg_worker.h"
#include "base/clock.h"

#include <QObject>

class TPropertiesHandling;
class TServerDataHandling;

struct TUpdateInfo
{
    QString LocalVersion;
    QString NewVersion;
    bool Required = false;
    /// Web addresses, or empty.
    QString DownloadURL;
    QString ChangelogURL;
};

/// Asks the update host for a newer version of the program. Lives on the UI thread.
class TVURUpdateHandler : public QObject
{
    Q_OBJECT

public:
    TVURUpdateHandler(const TPropertiesHandling& settings, const TServerDataHandling& serverData, const IClock& clock);

    /// `lastCheck` is in Unix seconds, 0 for never. For seven hours after it, or for the days to ignore (seven at
    /// most), a check only notifies, and a `startCheck` is not made at all. `forceCheck` is always a full one.
    void DoCheck(qint64 lastCheck, int ignoreDays, bool forceCheck, bool startCheck);

signals:
    /// A check has been started.
    void OnAfterUpdateCheck(bool onlyNotifies);

    /// A full check found a newer version.
    void OnUpdateFound(const TUpdateInfo& updateInfo);

    /// A check that only notifies found one.
    void OnUpdateNotify();

private:
    const TPropertiesHandling& fSettings;
    const TServerDataHandling& fServerData;
    const IClock& fClock;
    TVURBGWorker fWorker{1};
};
