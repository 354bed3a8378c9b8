#pragma once

#include "mainwindow/life/init_status.h"
#include "mainwindow/life/stages.h"
#include "ui/messages.h"

struct TWindowParts;

/// What follows the login. Up to `Unlock` a stage's order is its percentage in the progress window, and the frame is
/// locked. A stage that fails holds nothing up; its error is shown on unlocking. Lives on the UI thread.
class TStartUp final : public TStages
{
    Q_OBJECT

public:
    // The orders of the stages that others place themselves by.
    static constexpr int CheckDatabase = 0;
    static constexpr int Unlock = 100;
    static constexpr int RestoreSwitches = 110;
    static constexpr int ShowWizzard = 130;
    static constexpr int FetchDefinitions = 150;
    static constexpr int StartFeed = 200;

    explicit TStartUp(const TWindowParts& parts);

    /// Shows the progress window, unless it is too late for it.
    void ShowProgress();

signals:
    void LockChanged(bool isLocked);

private:
    void AddProgress(int percent, Msg text);
    void AddPreparing();
    void AddRestoring();
    void SetLocked(bool isLocked);
    void ShowErrors();

    const TWindowParts& fParts;
    TInitStatus fStatus;
    QStringList fErrors;
    bool fIsLocked = false;
};
