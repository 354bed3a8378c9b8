/*
 * Fills a panel with one control of each kind, resets it once and checks which of them lose their
 * value.
 */
#include "masks/panel_reset.h"

#include "support/testing.h"
#include "support/widgets/widgets.h"
#include "ui/vur_check_combo_box.h"
#include "ui/vur_month_picker.h"
#include "ui/vur_number_box.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

TEST(PanelReset, EmptiesWhatHoldsOneChoiceAndKeepsTheRest)
{
    const TTestTranslation translation;
    QWidget panel;
    // Chooses the third entry, so a return to the first is visible.
    const auto list = [](QWidget* parent, const QString& name) {
        auto* box = new QComboBox(parent);
        box->setObjectName(name);
        box->addItems({"beliebig", "Audi", "BMW"});
        box->setCurrentIndex(2);
        return box;
    };
    QComboBox* make = list(&panel, "carlabel");
    QComboBox* model = list(&panel, "model");
    auto* name = new QLineEdit("Kombi", &panel);
    // The controls in this box are only reached if the reset goes down into nested widgets.
    auto* inner = new QGroupBox(&panel);
    auto* abs = new QCheckBox(inner);
    abs->setChecked(true);
    auto* price = new TVURNumberBox(inner);
    price->addItems({"beliebig", "5.000"});
    price->setCurrentIndex(1);
    auto* fuels = new TVURCheckComboBox(translation, inner);
    fuels->SetItems({"beliebig", "Diesel", "Benzin"});
    fuels->SetText("Diesel");
    auto* month = new TVURMonthPicker({2026, 3, 10}, inner);
    month->SetDate({2020, 5, 1}, true);

    CtrlReset(&panel);
    EXPECT_EQ(make->currentText(), "beliebig");
    // Built exactly like the make list except for its object name, yet it loses its entries
    // instead of going back to the first.
    EXPECT_EQ(model->count(), 0);
    EXPECT_EQ(name->text(), "");
    EXPECT_FALSE(abs->isChecked());
    EXPECT_EQ(price->currentText(), "beliebig");
    // A control that can hold several choices is left alone, and so is the month picker.
    EXPECT_EQ(fuels->Text(), "Diesel");
    EXPECT_EQ(month->Date(), QDate(2020, 5, 1));
}
