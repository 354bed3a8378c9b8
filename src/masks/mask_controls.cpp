#include "mask_controls.h"

#include "base/clock.h"
#include "base/dates.h"
#include "base/text.h"
#include "masks/free_text_edit.h"
#include "masks/vur_color_select.h"
#include "ui/form_texts.h"
#include "ui/key_filter.h"
#include "ui/vur_check_combo_box.h"
#include "ui/vur_month_picker.h"
#include "ui/vur_number_box.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace {

using enum TControlKind;

/// The width of a list in characters, whatever it holds, so that the columns of a mask are even.
constexpr int ListWidth = 15;

constexpr int EquipmentColumns = 3;

/// The list names dealers before private sellers, unlike the stored ordinals.
constexpr std::array OfferorOrder = {ofAll, ofDealer, ofPrivate};

QString TSearchEntry::*TextField(const TCriterion& criterion)
{
    return std::get<QString TSearchEntry::*>(criterion.Field);
}

template <class TValue>
TValue ChoiceOf(const QComboBox* box)
{
    if constexpr (std::is_same_v<TValue, QString>)
        return box->currentText();
    else if constexpr (std::is_same_v<TValue, TOfferors>)
        return OfferorOrder.at(std::clamp<int>(box->currentIndex(), 0, OfferorOrder.size() - 1));
    else
        return static_cast<TValue>(box->currentIndex());
}

template <class TValue>
void Choose(QComboBox* box, const TValue& value)
{
    qsizetype index = 0;
    if constexpr (std::is_same_v<TValue, QString>)
        index = box->findText(value);
    else if constexpr (std::is_same_v<TValue, TOfferors>)
        index = std::ranges::find(OfferorOrder, value) - OfferorOrder.begin();
    else
        index = value;
    box->setCurrentIndex(index > 0 && index < box->count() ? static_cast<int>(index) : 0);
}

/// Older searches hold a bare year.
QDate ReadRegistration(const QString& text)
{
    return TextToDate(text.size() == 4 ? "01.01." + text : text);
}

} // namespace

QWidget* TMaskControls::NewControl(const TCriterion& criterion)
{
    QWidget* control = NewControlOfKind(criterion);
    control->setObjectName(criterion.Key);
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(ListWidth);
    }
    return control;
}

QWidget* TMaskControls::NewGeneralGroup(const std::vector<TCriterion>& criteria, bool withName)
{
    QGridLayout* grid = NewGrid("general");
    if (withName)
        Place(grid, Criteria::SearchName, 0, 0, GridColumns - 1);
    for (int index = 0; index < std::ssize(criteria); ++index) {
        const int column = index % 2 * 2;
        const bool isAlone = column == 0 && index + 1 == std::ssize(criteria);
        if (criteria[index].Kind != Gap)
            Place(grid, criteria[index], 1 + index / 2, column, isAlone ? GridColumns - 1 : 1);
    }
    return grid->parentWidget();
}

QWidget* TMaskControls::NewEquipmentGroup(const std::vector<TCriterion>& criteria)
{
    QGridLayout* grid = NewGrid("equipment");
    for (int index = 0; index < std::ssize(criteria); ++index) {
        auto* box = static_cast<QCheckBox*>(NewControl(criteria[index]));
        grid->addWidget(Caption(criteria[index].Key, box), index / EquipmentColumns, index % EquipmentColumns);
    }
    return grid->parentWidget();
}

QGridLayout* TMaskControls::NewMiscGrid(const TCriterion& textSearch)
{
    QGridLayout* grid = NewGrid("misc");
    Place(grid, textSearch, 0, 0, GridColumns - 1);
    Place(grid, Criteria::Radius, 1, 0);
    QWidget* postalCode = Place(grid, Criteria::Centre, 1, 2);
    postalCode->setMaximumWidth(postalCode->fontMetrics().horizontalAdvance(u'0') * 10);
    grid->setColumnStretch(1, 1);
    return grid;
}

QWidget* TMaskControls::Place(QGridLayout* grid, const TCriterion& criterion, int row, int column, int span)
{
    return Place(grid, criterion.Key, NewControl(criterion), row, column, span);
}

QWidget* TMaskControls::Place(QGridLayout* grid, const char* caption, QWidget* control, int row, int column,
                              int span) const
{
    grid->addWidget(control, row, column + 1, 1, span);
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return Caption(caption, box);

    QLabel* label = Caption(caption, new QLabel);
    grid->addWidget(label, row, column);
    label->setBuddy(control);
    return control;
}

void TMaskControls::Load(const TSearchEntry& search, TLoadedPower power) const
{
    for (const TBinding& binding : fBindings)
        binding.Load(search);
    if (power == TLoadedPower::Completed) {
        for (TVURNumberBox* box : fPowerBoxes)
            box->Complete();
    }
}

TSearchEntry TMaskControls::Read() const
{
    TSearchEntry search{.Type = fCategory};
    for (const TBinding& binding : fBindings)
        binding.Read(search);
    return search;
}

template <class TControl, class TValue, class TGet, class TSet>
TControl* TMaskControls::Bind(TControl* control, TValue TSearchEntry::*field, TGet get, TSet set)
{
    fBindings.push_back({[=](const TSearchEntry& search) { std::invoke(set, control, search.*field); },
                         [=](TSearchEntry& search) { search.*field = std::invoke(get, control); }});
    return control;
}

TFormTexts TMaskControls::Texts() const
{
    return TranslateForm(fServices.Translation, fTexts.Section);
}

QGridLayout* TMaskControls::NewGrid(const char* title) const
{
    auto* grid = new QGridLayout(Caption(title, new QGroupBox));
    grid->setAlignment(Qt::AlignTop);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(7);
    return grid;
}

QWidget* TMaskControls::NewControlOfKind(const TCriterion& criterion)
{
    switch (criterion.Kind) {
    case Name:
    case ModelText:
    case PostalCode:
        return NewEdit(criterion);
    case Make:
        return fMake = NewChoice(criterion);
    case Choice:
        return NewChoice(criterion);
    case ModelList:
    case BodyTypes:
    case MultiChoice:
        return NewMultiChoice(criterion);
    case Number:
    case Power:
        return NewNumberBox(criterion);
    case MonthFrom:
    case MonthTo:
        return NewMonthPicker(criterion);
    case Flag:
        return Bind(new QCheckBox, std::get<bool TSearchEntry::*>(criterion.Field), &QCheckBox::isChecked,
                    &QCheckBox::setChecked);
    case FreeText:
        return Bind(new TFreeTextEdit(fServices), TextField(criterion), &TFreeTextEdit::Value,
                    &TFreeTextEdit::SetValue);
    case Color:
        return Bind(new TVURColorSelect, std::get<int TSearchEntry::*>(criterion.Field),
                    &TVURColorSelect::SelectedColor, &TVURColorSelect::SetSelectedColor);
    case Gap:
        break;
    }
    return new QWidget;
}

QWidget* TMaskControls::NewEdit(const TCriterion& criterion)
{
    auto* edit = new QLineEdit;
    if (criterion.Kind == Name)
        RefuseQuotes(edit);
    else if (criterion.Kind == PostalCode)
        AcceptDigitsOnly(edit);
    else
        Texts().BindToolTip(THint{22}, edit);
    return Bind(edit, TextField(criterion), &QLineEdit::text, &QLineEdit::setText);
}

QComboBox* TMaskControls::NewChoice(const TCriterion& criterion)
{
    QComboBox* box = new TVURComboBox;
    box->addItems(Items(criterion));
    return std::visit(
        [&]<class TValue>(TValue TSearchEntry::*field) { return Bind(box, field, ChoiceOf<TValue>, Choose<TValue>); },
        criterion.Field);
}

QWidget* TMaskControls::NewMultiChoice(const TCriterion& criterion)
{
    auto* box = new TVURCheckComboBox(fServices.Translation);
    box->SetItems(Items(criterion));
    if (criterion.Kind == ModelList)
        QObject::connect(fMake, &QComboBox::currentIndexChanged, box, [=, this] { box->SetItems(Items(criterion)); });
    return Bind(box, TextField(criterion), &TVURCheckComboBox::Text, &TVURCheckComboBox::SetText);
}

QWidget* TMaskControls::NewNumberBox(const TCriterion& criterion)
{
    TVURNumberBox* box = criterion.Kind == Power ? new TVURPowerBox : new TVURNumberBox;
    if (criterion.Kind == Power)
        fPowerBoxes.push_back(box);
    box->addItems(Items(criterion));
    return Bind(box, TextField(criterion), &TVURNumberBox::Text, &TVURNumberBox::SetText);
}

QWidget* TMaskControls::NewMonthPicker(const TCriterion& criterion)
{
    const auto get = [](const TVURMonthPicker* picker) {
        return picker->Date().isValid() ? DateToText(picker->Date()) : AnyValue;
    };
    const auto set = [isFrom = criterion.Kind == MonthFrom](TVURMonthPicker* picker, const QString& text) {
        const QDate date = ReadRegistration(text);
        const QDate openEnd = isFrom ? TVURMonthPicker::EarliestDate() : picker->LatestDate();
        picker->SetDate(date.isValid() ? date : openEnd, !SameText(text, AnyValue));
    };
    return Bind(new TVURMonthPicker(fServices.Clock.Now().date()), TextField(criterion), get, set);
}

QStringList TMaskControls::Items(const TCriterion& criterion) const
{
    const TDBSearchesHandling& lists = fServices.Lists;
    switch (criterion.Kind) {
    case Make:
        return lists.ReadCarlabels(fCategory);
    case ModelList:
        return lists.ReadModelsFromLabel(fMake->currentText(), fCategory);
    case BodyTypes:
        return fCategory == sePKW ? lists.ReadBuild(fCategory) : lists.ReadCategories(fCategory);
    default:
        return (lists.*criterion.List)();
    }
}
