#pragma once

#include "alerts/vehicle_removal.h"

#include <QDialog>

class QComboBox;

struct TAdvancedVehicleDeleteResult
{
    /// Or else only from the list that is shown.
    bool FromAllLists = false;
    TAgeRange Ages;
};

/// Asks which vehicles of the live lists to delete, by their age, in German whatever the language. Enter cancels it,
/// like Escape. It deletes itself when it closes. Lives on the UI thread.
class TFormAdvancedVehicleDelete final : public QDialog
{
    Q_OBJECT

public:
    using TOnDelete = std::function<void(const TAdvancedVehicleDeleteResult&)>;

    static void Show(bool hideDataSource, TOnDelete onDelete, QWidget* parent);

private:
    TFormAdvancedVehicleDelete(bool hideDataSource, QWidget* parent);

    QWidget* NewDataSourceGroup();
    QWidget* NewSettingsGroup();
    TAdvancedVehicleDeleteResult GetResult() const;

    QComboBox* const fDataSource;
    QComboBox* const fDeleteType;
    QComboBox* const fTimeSpan;
};
