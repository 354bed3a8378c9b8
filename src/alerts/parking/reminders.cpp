/*
 * Queues the rows of all watch lists and shows a window for the first one that is due; its
 * `finished` signal handles the answer and opens the next until the queue is empty. Rows are
 * tested only when their turn comes, as a reminder may change or its row go while an earlier
 * window is open.
 */
#include "reminders.h"

#include "alerts/parking/vehicle_parking.h"
#include "watchlist/dialogs/reminder_form.h"

TReminders::TReminders(const TRunParts& parts, const TMainLists& lists, TVehicleParking& parking)
    : fParts(parts), fLists(lists), fParking(parking)
{
}

TReminders::~TReminders()
{
    Close();
}

void TReminders::CheckReminders()
{
    if (fForm)
        return;
    for (const TSearchEntryType type : VehicleCategories)
        fWaiting << fLists.Parking(type).Rows();
    ShowNext();
}

void TReminders::Close()
{
    fWaiting.clear();
    if (QDialog* form = std::exchange(fForm, nullptr)) {
        // `reject` emits `finished`; cut off, it cannot call back into this object, which may be
        // in its destructor.
        form->disconnect(this);
        form->reject();
    }
}

bool TReminders::IsDue(const TRowHandle& row) const
{
    return row && row->CarsData.CommentReminder.Enabled &&
           row->CarsData.CommentReminder.RemindDateTime < fParts.Clock.Now();
}

void TReminders::ShowNext()
{
    fForm = nullptr;
    while (!fWaiting.isEmpty() && !IsDue(fWaiting.front()))
        fWaiting.removeFirst();
    if (fWaiting.isEmpty())
        return;

    const TRowHandle row = fWaiting.takeFirst();
    fParts.Platform.Sounds().Play(":/sounds/Info.wav");
    // A dialog of a minimised window would be minimised with it.
    QWidget* parent = fLists.IsWindowShown() ? fLists.Window() : nullptr;
    fForm = TReminderForm::Show(fParts.Translation, fParts.Clock, row->CarsData, parent);
    connect(fForm, &QDialog::finished, this, [this, row](int result) {
        if (result == QDialog::Accepted && row)
            SwitchOff(row);
        ShowNext();
    });
}

void TReminders::SwitchOff(const TRowHandle& row)
{
    TOfferNotes notes = TOfferNotes::Of(row->CarsData);
    notes.CommentReminder.Enabled = false;
    // `SetNotes` changes the row only on success, so after a failure the reminder is still on and
    // due at the next pass.
    if (const TStatus status = fParking.SetNotes(row, notes); !status) {
        // The others wait for the next pass, so that none hides the message.
        fWaiting.clear();
        emit WriteFailed(status.Error());
    }
}
