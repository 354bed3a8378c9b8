/*
 * Walks the direct children of a panel, resets those of a known type and calls itself for the
 * others, which reaches nested panels.
 */
#include "panel_reset.h"

#include "ui/vur_check_combo_box.h"
#include "ui/vur_month_picker.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

/// The models follow the make, so they are filled again when one is chosen.
constexpr auto ModelsName = "model";

bool IsLeftAlone(const QWidget* control)
{
    return qobject_cast<const TVURCheckComboBox*>(control) || qobject_cast<const TVURMonthPicker*>(control);
}

} // namespace

void CtrlReset(QWidget* container)
{
    for (QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (IsLeftAlone(control))
            continue;
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            list->setCurrentIndex(0);
            if (list->objectName() == ModelsName)
                list->clear();
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            box->setChecked(false);
        } else if (control->metaObject() == &QLineEdit::staticMetaObject) {
            // Compares the exact class, where a cast would also accept classes derived from
            // QLineEdit and so empty the free-text field.
            static_cast<QLineEdit*>(control)->clear();
        } else {
            CtrlReset(control);
        }
    }
}
