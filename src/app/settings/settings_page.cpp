/*
 * Builds one settings page as a grid and remembers for each field how to write its value back. The
 * Add methods fill a control from the shown settings and tie it to a store function, together with
 * the value it starts with. StoreChanges compares each control with that value and runs the store
 * functions of those that differ. The page owns a single fault label, which moves to the free row
 * below the field concerned.
 */
#include "settings_page.h"

#include "ui/gui_utils.h"
#include "ui/vur_combo_box.h"

#include <QGridLayout>
#include <QMetaProperty>
#include <QSpinBox>

namespace {

enum TColumn : int { CaptionColumn, ControlColumn, ButtonColumn, ColumnCount };

constexpr int CaptionWidth = 190;
constexpr int NumberWidth = 130;
constexpr int HeadingGap = 12;
constexpr int DegreeDecimals = 5;

// Reads the property that Qt marks as the user's, such as `checked` of a check box or `value` of a
// spin box, so controls can be compared without knowing their type. Without a control the result
// is an invalid QVariant.
QVariant ValueOf(const QWidget* control)
{
    return control ? control->metaObject()->userProperty().read(control) : QVariant();
}

} // namespace

TSettingsPage::TSettingsPage(const TFormTexts& texts, TProperties shown)
    : fTexts(texts), fShown(std::move(shown)), fGrid(new QGridLayout), fFault(TGUIUtils::NewFaultLabel(this))
{
    fGrid->setColumnMinimumWidth(CaptionColumn, CaptionWidth);
    fGrid->setColumnStretch(ControlColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fGrid);
    layout->addStretch();
}

/// Every second row of the grid stays free for the fault of the field above it.
int TSettingsPage::NewRow()
{
    // From 0, the calls give rows 2, 4 and 6, which leaves 3, 5 and 7 for faults.
    return fRow += 2;
}

void TSettingsPage::AddHeading(const char* key)
{
    auto* heading = fTexts.BindText(key, new QLabel);
    QFont bold;
    bold.setBold(true);
    heading->setFont(bold);
    // A heading gets no gap above it as long as no row has been handed out.
    heading->setContentsMargins(0, fRow == 0 ? 0 : HeadingGap, 0, 0);
    AddWidget(heading);
}

QLabel* TSettingsPage::NewNote(const char* key) const
{
    auto* note = fTexts.BindText(key, new QLabel);
    note->setForegroundRole(QPalette::PlaceholderText);
    note->setWordWrap(true);
    return note;
}

void TSettingsPage::AddNote(const char* key)
{
    AddWidget(NewNote(key));
}

void TSettingsPage::AddFieldNote(const char* key)
{
    fGrid->addWidget(NewNote(key), NewRow(), ControlColumn, 1, ColumnCount - ControlColumn);
}

void TSettingsPage::AddWidget(QWidget* widget)
{
    fGrid->addWidget(widget, NewRow(), CaptionColumn, 1, ColumnCount);
}

QCheckBox* TSettingsPage::AddSwitch(const char* key, bool TProperties::*setting)
{
    auto* box = fTexts.BindText(key, new QCheckBox);
    box->setObjectName(key);
    box->setChecked(fShown.*setting);
    AddWidget(box);
    // Must follow setChecked, because Tie takes the present value as the unchanged one.
    Tie(box, [=](TProperties& to) { to.*setting = box->isChecked(); });
    return box;
}

QLineEdit* TSettingsPage::AddText(const char* key, QString TProperties::*setting, QLineEdit* edit)
{
    edit->setText(fShown.*setting);
    AddField(key, edit, [=](TProperties& to) {
        // Blanks at the ends are dropped, except in a password, where they may count.
        to.*setting = edit->echoMode() == QLineEdit::Password ? edit->text() : edit->text().trimmed();
    });
    return edit;
}

QWidget* TSettingsPage::AddNumber(const char* key, int TProperties::*setting, int min, int max)
{
    auto* box = new QSpinBox;
    // The range has to be set before the value: under the default maximum of 99, a stored 500
    // would be cut to 99.
    box->setRange(min, max);
    // With a range of 10 to 100, a typed 5 becomes 10 instead of falling back to the previous
    // number.
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    box->setValue(fShown.*setting);
    box->setFixedWidth(NumberWidth);
    AddField(key, box, [=](TProperties& to) { to.*setting = box->value(); });
    return box;
}

QWidget* TSettingsPage::AddDegrees(const char* key, double TProperties::*setting, double limit)
{
    auto* box = new QDoubleSpinBox;
    box->setLocale(QLocale::German);
    // Set before the value, too: with the default of two decimals, 52.51704 would become 52.52.
    // Tie then records the rounded value, so a setting with more decimals is not overwritten
    // unless the dealer changes it.
    box->setDecimals(DegreeDecimals);
    box->setRange(-limit, limit);
    box->setSuffix("°");
    box->setValue(fShown.*setting);
    box->setFixedWidth(NumberWidth);
    AddField(key, box, [=](TProperties& to) { to.*setting = box->value(); });
    return box;
}

QComboBox* TSettingsPage::NewChoice(const std::vector<TTextKey>& items, int chosen) const
{
    auto* box = new TVURComboBox;
    fTexts.BindItems(items, box);
    box->setCurrentIndex(chosen);
    return box;
}

void TSettingsPage::AddField(const char* key, QWidget* control, TStore store)
{
    auto* caption = fTexts.BindText(key, new QLabel);
    caption->setBuddy(control);
    control->setObjectName(key);
    // NewRow advances fRow, and the next line uses it to put the control beside its caption.
    fGrid->addWidget(caption, NewRow(), CaptionColumn);
    fGrid->addWidget(control, fRow, ControlColumn, 1, ColumnCount - ControlColumn);
    Tie(control, std::move(store));
}

QPushButton* TSettingsPage::AddButton(const char* key)
{
    // Works on the row added last, so it has to follow its field directly. The control spans two
    // columns and is put back with one, which frees the last column for the button.
    QWidget* control = fGrid->itemAtPosition(fRow, ControlColumn)->widget();
    fGrid->removeWidget(control);
    fGrid->addWidget(control, fRow, ControlColumn);

    auto* button = fTexts.BindText(key, new QPushButton);
    button->setObjectName(key);
    button->setAutoDefault(false);
    fGrid->addWidget(button, fRow, ButtonColumn);
    return button;
}

void TSettingsPage::Tie(QWidget* control, TStore store)
{
    fTies.push_back({control, ValueOf(control), std::move(store)});
}

void TSettingsPage::EnableWith(QCheckBox* box, const QList<QWidget*>& controls, bool whenChecked)
{
    const auto follow = [=, this] { SetEnabled(controls, box->isChecked() == whenChecked); };
    connect(box, &QCheckBox::toggled, this, follow);
    // The signal comes only on a change, so the starting state is applied by hand.
    follow();
}

void TSettingsPage::EnableWith(QComboBox* box, int item, const QList<QWidget*>& controls)
{
    const auto follow = [=, this] { SetEnabled(controls, box->currentIndex() == item); };
    connect(box, &QComboBox::currentIndexChanged, this, follow);
    follow();
}

void TSettingsPage::SetEnabled(const QList<QWidget*>& controls, bool isEnabled)
{
    for (QWidget* control : controls)
        control->setEnabled(isEnabled);
    // Captions are found through their buddy, so they turn grey along with their controls.
    for (QLabel* caption : findChildren<QLabel*>()) {
        if (controls.contains(caption->buddy()))
            caption->setEnabled(isEnabled);
    }
}

void TSettingsPage::StoreChanges(TProperties& settings) const
{
    // An untouched control leaves its setting as it is in `settings`, even if that differs from
    // what the page shows. A tie without a control is stored every time.
    for (const TTie& tie : fTies) {
        if (!tie.Control || ValueOf(tie.Control) != tie.Stored)
            tie.Store(settings);
    }
}

void TSettingsPage::MarkStored()
{
    // Makes the values now shown the new basis of comparison for StoreChanges.
    for (TTie& tie : fTies)
        tie.Stored = ValueOf(tie.Control);
}

void TSettingsPage::ShowFault(QWidget* control, const QString& text)
{
    int row = 0;
    int column = 0;
    int span = 0;
    // Only row and column matter, so both spans go into one variable. For a field in row 4, column
    // 1, the fault goes to row 5 and covers columns 1 and 2.
    fGrid->getItemPosition(fGrid->indexOf(control), &row, &column, &span, &span);
    fGrid->addWidget(fFault, row + 1, column, 1, ColumnCount - column);
    TGUIUtils::ShowFault(fFault, text);
}

void TSettingsPage::ClearFault()
{
    fFault->hide();
    // Taken out of the grid but kept as the page's child, so ShowFault can place it under another
    // field.
    fGrid->removeWidget(fFault);
}
