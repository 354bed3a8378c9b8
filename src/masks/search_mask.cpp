#include "search_mask.h"

#include "db/db_handling.h"
#include "masks/free_text_edit.h"
#include "masks/log.h"
#include "masks/search_checks.h"
#include "ui/gui_utils.h"
#include "ui/vur_check_combo_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

/// Where a new search looks, and the only country in which it can ask for a radius.
const QString HomeCountry = QStringLiteral("Deutschland");

constexpr int EquipmentColumns = 3;

/// Caption and control, twice.
constexpr int GridColumns = 4;

QGridLayout* NewGrid(QGroupBox* group)
{
    auto* grid = new QGridLayout(group);
    grid->setAlignment(Qt::AlignTop);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(7);
    return grid;
}

/// A search with what older ones, and those made from an offer, leave unsaid.
TSearchEntry Completed(TSearchEntry search, const TDBSearchesHandling& lists)
{
    search.Name = search.GetName();

    // The database reads no country as the home country, so that keeps its radius here too.
    const QStringList countries = lists.ReadCountries();
    if (std::ranges::none_of(search.Country.split(u';'), [&](const QString& name) { return countries.contains(name); }))
        search.Country = HomeCountry;

    const QStringList climates = lists.ReadClimatisationTypes();
    if (search.HasAirCondition && climates.indexOf(search.ClimateType) <= 0)
        search.ClimateType = climates.value(1);
    return search;
}

} // namespace

TSearchMask::TSearchMask(QWidget* parent, const TMaskServices& services, TSearchEntry entry, TMaskMode mode)
    : QDialog(parent),
      fServices(services),
      fEntry(std::move(entry)),
      fMode(mode),
      fTexts(TranslateForm(services.Translation, "frmmask")),
      fControls(services, fEntry.Type)
{
    const TMaskLayout& mask = MaskLayout(fEntry.Type);
    setWindowTitle(services.Translation.Text(mode == TMaskMode::New ? mask.NewSection : mask.EditSection, "cap"));

    auto* layout = new QGridLayout(this);
    layout->setSpacing(10);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(CreateGeneralGroup(mask.General), 0, 0, 2, 1);
    layout->addWidget(CreateEquipmentGroup(mask.Equipment), 0, 1);
    layout->addWidget(CreateMiscGroup(), 1, 1);
    layout->addLayout(CreateButtons(), 2, 0, 1, 2);
    layout->setRowStretch(1, 1);

    if (mode != TMaskMode::New)
        fControls.Load(Completed(fEntry, services.Lists));
}

QWidget* TSearchMask::CreateGeneralGroup(const std::vector<TCriterion>& criteria)
{
    QGroupBox* group = fTexts.BindText("general", new QGroupBox);
    QGridLayout* grid = NewGrid(group);
    Place(grid, Criteria::SearchName, 0, 0, GridColumns - 1);
    for (int index = 0; index < std::ssize(criteria); ++index) {
        const int column = index % 2 * 2;
        const bool isAlone = column == 0 && index + 1 == std::ssize(criteria);
        if (criteria[index].Kind != TControlKind::Gap)
            Place(grid, criteria[index], 1 + index / 2, column, isAlone ? GridColumns - 1 : 1);
    }
    return group;
}

QWidget* TSearchMask::CreateEquipmentGroup(const std::vector<TCriterion>& criteria)
{
    QGroupBox* group = fTexts.BindText("equipment", new QGroupBox);
    QGridLayout* grid = NewGrid(group);
    for (int index = 0; index < std::ssize(criteria); ++index) {
        auto* box = static_cast<QCheckBox*>(fControls.Create(criteria[index]));
        grid->addWidget(fTexts.BindText(criteria[index].Key, box), index / EquipmentColumns, index % EquipmentColumns);
    }
    return group;
}

QWidget* TSearchMask::CreateMiscGroup()
{
    QGroupBox* group = fTexts.BindText("misc", new QGroupBox);
    QGridLayout* grid = NewGrid(group);
    const auto* freeText = static_cast<TFreeTextEdit*>(Place(grid, Criteria::TextSearch, 0, 0, GridColumns - 1));
    auto* radius = static_cast<QComboBox*>(Place(grid, Criteria::Radius, 1, 0));
    QWidget* postalCode = Place(grid, Criteria::Centre, 1, 2);
    auto* country = static_cast<TVURCheckComboBox*>(Place(grid, Criteria::Country, 2, 0, GridColumns - 1));
    int row = 3;
    for (const TCriterion& notification : Criteria::Notifications)
        fTexts.BindToolTip(THint{23}, Place(grid, notification, row++, 0, GridColumns - 1));
    Place(grid, Criteria::Highlight, row, 0, 2);
    grid->addWidget(fTexts.BindToolTip("highlightcolor", fControls.Create(Criteria::HighlightColor)), row, 3);
    postalCode->setMaximumWidth(fontMetrics().horizontalAdvance(u'0') * 10);
    grid->setColumnStretch(1, 1);

    country->SetText(HomeCountry);
    connect(country, &TVURCheckComboBox::Changed, this, [=] {
        const bool isAtHome = country->Text() == HomeCountry;
        radius->setEnabled(isAtHome);
        postalCode->setEnabled(isAtHome);
        if (!isAtHome)
            radius->setCurrentIndex(0);
    });
    if (fMode != TMaskMode::New) {
        connect(freeText, &TFreeTextEdit::Left, this, [this, freeText] {
            if (!freeText->text().isEmpty())
                ShowFreeTextHint();
        });
    }
    return group;
}

QLayout* TSearchMask::CreateButtons()
{
    QPushButton* save = fTexts.BindToolTip(THint{24}, fTexts.BindText("save", new QPushButton));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &TSearchMask::Save);
    QPushButton* abort = fTexts.BindToolTip(THint{26}, fTexts.BindText("abort", new QPushButton));
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(abort);
    return buttons;
}

QWidget* TSearchMask::Place(QGridLayout* grid, const TCriterion& criterion, int row, int column, int span)
{
    QWidget* control = fControls.Create(criterion);
    grid->addWidget(control, row, column + 1, 1, span);
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return fTexts.BindText(criterion.Key, box);

    QLabel* label = fTexts.BindText(criterion.Key, new QLabel);
    grid->addWidget(label, row, column);
    label->setBuddy(control);
    return control;
}

void TSearchMask::ShowFreeTextHint()
{
    // The click that left the field may have closed the mask, or opened something that matters more.
    if (isVisible() && QApplication::activeModalWidget() == this)
        TGUIUtils::ShowInformation(this, fServices.Translation.GetMSG(Msg::FreeTextHint));
}

void TSearchMask::Save()
{
    TSearchEntry search = fControls.Read();
    if (const std::optional<TSearchFault> fault = CheckSearch(search)) {
        TGUIUtils::ShowInformation(this, fault->Text(fServices.Translation));
        return;
    }

    // Only a car search stays switched off when it is edited.
    search.IsActive = fMode == TMaskMode::New || search.Type != sePKW || fEntry.IsActive;
    search.Name = search.GetName();
    if (!Store(search)) {
        TGUIUtils::ShowError(this, fServices.Translation.GetMSG(Msg::CouldNotSave));
        return;
    }
    qCDebug(LogMasks) << "Stored search" << search.ID << search.Name;
    fStored = search;
    accept();
}

bool TSearchMask::Store(TSearchEntry& search) const
{
    TSearchStore& searches = fServices.DBHandling.Searches;
    if (fMode == TMaskMode::Edit) {
        search.ID = fEntry.ID;
        return static_cast<bool>(searches.UpdateSearchEntry(search));
    }
    search.ID = searches.AddSearchEntry(search).ValueOr(0);
    return search.ID != 0;
}
