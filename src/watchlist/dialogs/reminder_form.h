#pragma once

#include "model/data_entry.h"

#include <QDialog>

class IClock;
class TTranslationHandling;

/// Raises a due reminder with the vehicle's card and comment, on top of the other windows but without taking the
/// keyboard from the one in use, and answerable over any dialog that is open. It is accepted when the dealer is done
/// with the reminder, and deletes itself when it closes. Lives on the UI thread.
class TReminderForm final : public QDialog
{
    Q_OBJECT

public:
    static TReminderForm* Show(const TTranslationHandling& translation, IClock& clock, const TDataEntry& offer,
                               QWidget* parent);

private:
    TReminderForm(const TTranslationHandling& translation, IClock& clock, const TDataEntry& offer, QWidget* parent);
};
