#pragma once

#include "platform/platform.h"

#include <QSocketNotifier>

/// Sleep and resume from logind; the end of the session from the session manager, SIGTERM and SIGINT.
class TLinuxSystemEvents final : public ISystemEvents
{
    Q_OBJECT

public:
    TLinuxSystemEvents();
    ~TLinuxSystemEvents() override;

private slots:
    void OnPrepareForSleep(bool sleeps);

private:
    QSocketNotifier fSignalled;
};
