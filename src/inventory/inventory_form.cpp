#include "inventory_form.h"

#include "base/clock.h"
#include "base/text.h"
#include "ui/vur_check_combo_box.h"
#include "ui/vur_combo_box.h"
#include "ui/vur_month_picker.h"
#include "ui/vur_number_box.h"

#include <QGridLayout>

namespace {

/// A plain field like a search's name: the form has no rule editor.
constexpr TCriterion PlainTextSearch{"textsearch", TControlKind::Name, &TSearchEntry::TextSearch};

const QStringList PlainSortingOrders = {"Datum", "Preis"};

/// The home country, then "any", and below a line the others.
void FillCountries(QComboBox* box, QStringList countries)
{
    countries.swapItemsAt(0, 1);
    box->addItems(countries);
    box->insertSeparator(2);
}

} // namespace

TInventoryForm::TInventoryForm(const TMaskServices& services, QWidget* parent)
    : QWidget(parent),
      fServices(services),
      fControls(services, sePKW, {.Section = "frminventory", .NamesAreKeys = true}),
      fDaysOld(new TVURComboBox),
      fSorting(new TVURComboBox),
      fCountry(new TVURComboBox)
{
    const TMaskLayout mask = InventoryLayout();
    auto* layout = new QGridLayout(this);
    layout->setSpacing(10);
    layout->addWidget(fControls.NewGeneralGroup(mask.General, false), 0, 0, 2, 1);
    layout->addWidget(fControls.NewEquipmentGroup(mask.Equipment), 0, 1);
    layout->addWidget(NewMiscGroup(), 1, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);

    // The service needs a make, so "Alle" goes.
    auto* make = findChild<QComboBox*>("make");
    make->removeItem(0);
    setFocusProxy(make);
    Reset();
}

void TInventoryForm::Reset()
{
    Fill({}, TLoadedPower::AsItStands, PlainSortingOrders);
    const int year = fServices.Clock.Now().date().year();
    findChild<TVURMonthPicker*>("yearfrom")->SetDate({year - 1, 1, 1}, false);
    findChild<TVURMonthPicker*>("yearto")->SetDate({year, 12, 31}, false);
}

void TInventoryForm::Load(const TSearchEntry& criteria, TLoadedPower power)
{
    Fill(criteria, power, TDBSearchesHandling::ReadSortingFilter());
}

TSearchEntry TInventoryForm::Read() const
{
    TSearchEntry search = fControls.Read();
    search.IsActive = true;
    search.IsMwStNew = search.IsMwSt ? 1 : 0;
    search.DaysOld = fDaysOld->currentText();
    search.Country = fCountry->currentText();
    return search;
}

int TInventoryForm::SortingOrder() const
{
    return fSorting->currentIndex();
}

void TInventoryForm::SetSortingOrder(int order)
{
    fSorting->setCurrentIndex(order);
}

QWidget* TInventoryForm::NewMiscGroup()
{
    constexpr int WholeRow = TMaskControls::GridColumns - 1;
    fDaysOld->addItems(TDBSearchesHandling::ReadDaysOld());
    FillCountries(fCountry, fServices.Lists.ReadCountries());

    QGridLayout* grid = fControls.NewMiscGrid(PlainTextSearch);
    for (const auto& [key, box] : {std::pair{"daysold", fDaysOld}, {"sorting", fSorting}, {"country", fCountry}}) {
        box->setObjectName(key);
        fControls.Place(grid, key, box, grid->rowCount(), 0, WholeRow);
    }
    return grid->parentWidget();
}

void TInventoryForm::Fill(const TSearchEntry& criteria, TLoadedPower power, const QStringList& sortingOrders)
{
    fControls.Load(criteria, power);
    // Criteria that name a list's first entry beside others show it ticked with them.
    const std::pair<const char*, QString> lists[] = {
        {"build", criteria.Build}, {"fuel", criteria.Fuel}, {"color", criteria.Color}};
    for (const auto& [name, choices] : lists) {
        auto* box = findChild<TVURCheckComboBox*>(name);
        if (box->count() > 0 && Explode(";", choices).contains(box->itemText(0)))
            box->TickFirstToo();
    }
    // The form has no empty range: what names none starts at the list's first entry.
    for (TVURNumberBox* box : findChildren<TVURNumberBox*>()) {
        if (box->currentText().isEmpty())
            box->setCurrentIndex(0);
    }
    fDaysOld->setCurrentIndex(0);
    fSorting->clear();
    fSorting->addItems(sortingOrders);
}

std::vector<TSearchFault> CheckInventorySearch(const TSearchEntry& search)
{
    std::vector<TSearchFault> faults;
    if (search.CarLabel.isEmpty() || search.CarLabel == AllMakes)
        faults.push_back({Msg::ChooseMakeAndModel});
    if (const std::optional<TSearchFault> fault = CheckRadius(search))
        faults.push_back(*fault);
    if (const std::optional<TSearchFault> fault = CheckRanges(search, TEqualDates::Allowed))
        faults.push_back(*fault);
    return faults;
}
