#pragma once

#include "alerts/main_lists.h"
#include "alerts/run_parts.h"
#include "base/result.h"

#include <QDialog>
#include <QPointer>

class TVehicleParking;

/// Raises the due reminders of the watch lists, one window after the other. Lives on the UI thread.
class TReminders final : public QObject
{
    Q_OBJECT

public:
    TReminders(const TRunParts& parts, const TMainLists& lists, TVehicleParking& parking);
    ~TReminders() override;

    /// Does nothing while a window of the pass before is still open.
    void CheckReminders();

    /// Closes the window and ends the pass. The reminders stay on.
    void Close();

signals:
    void WriteFailed(const TError& failure);

private:
    bool IsDue(const TRowHandle& row) const;
    void ShowNext();
    void SwitchOff(const TRowHandle& row);

    const TRunParts& fParts;
    const TMainLists& fLists;
    TVehicleParking& fParking;
    TRowHandles fWaiting;
    QPointer<QDialog> fForm;
};
