#pragma once

#include "alerts/vehicle_removal.h"
#include "ui/form_texts.h"

#include <QDialog>

class QComboBox;

struct TAdvancedVehicleDeleteResult
{
    /// Or else only from the list that is shown.
    bool FromAllLists = false;
    TAgeRange Ages;
};

/// Asks which vehicles of the live lists to delete, by their age. Enter cancels it, like Escape. It deletes itself when
/// it closes.
class TFormAdvancedVehicleDelete final : public QDialog
{
    Q_OBJECT

public:
    using TOnDelete = std::function<void(const TAdvancedVehicleDeleteResult&)>;

    static void Show(const TTranslationHandling& translation, bool hideDataSource, TOnDelete onDelete, QWidget* parent);

private:
    TFormAdvancedVehicleDelete(const TFormTexts& texts, bool hideDataSource, QWidget* parent);

    QWidget* NewDataSourceGroup(const TFormTexts& texts);
    QWidget* NewSettingsGroup(const TFormTexts& texts);
    TAdvancedVehicleDeleteResult GetResult() const;

    QComboBox* const fDataSource;
    QComboBox* const fDeleteType;
    QComboBox* const fTimeSpan;
};
