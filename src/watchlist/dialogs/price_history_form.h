#pragma once

#include "model/data_entry.h"

#include <QDialog>

class TTranslationHandling;

/// Lists the earlier prices of a vehicle below its present one. It deletes itself when it closes.
/// Lives on the UI thread.
class TPriceHistoryForm final : public QDialog
{
    Q_OBJECT

public:
    static TPriceHistoryForm* Show(const TTranslationHandling& translation, const TDataEntry& offer, QWidget* parent);

private:
    TPriceHistoryForm(const TTranslationHandling& translation, const TDataEntry& offer, QWidget* parent);
};
