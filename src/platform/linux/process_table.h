#pragma once

#include "platform/platform.h"

/// The processes under /proc, and their nice values.
class TLinuxProcessTable final : public IProcessTable
{
public:
    QList<TProcessInfo> OtherProcesses() const override;
    bool LowerPriority(qint64 id) override;
    bool RaiseOwnPriority() override;
};
