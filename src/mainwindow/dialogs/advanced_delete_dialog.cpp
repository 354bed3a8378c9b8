/*
 * Asks which vehicles are to be deleted by age, and hands the choice to a callback; it deletes
 * none itself. Show creates the form and opens it without waiting for the answer. On accept,
 * GetResult turns the positions of the three combo boxes into the result. These positions carry
 * the meaning, so the order of the captions and GetResult have to change together.
 */
#include "advanced_delete_dialog.h"

#include "ui/vur_combo_box.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// The dialog speaks German in every language, as dealers know it.
constexpr std::pair<std::chrono::hours, const char*> TimeSpans[] = {
    {1h, "1 Stunde"},    {2h, "2 Stunden"},   {3h, "3 Stunden"}, {6h, "6 Stunden"}, {12h, "12 Stunden"},
    {24h, "24 Stunden"}, {48h, "48 Stunden"}, {168h, "7 Tage"},  {336h, "14 Tage"}, {720h, "30 Tage"},
};

} // namespace

// The form deletes itself on closing, so the caller keeps no pointer to it. `onDelete` is called
// only on accept, while the form still exists and its boxes can be read; cancelling calls nothing.
void TFormAdvancedVehicleDelete::Show(bool hideDataSource, TOnDelete onDelete, QWidget* parent)
{
    auto* form = new TFormAdvancedVehicleDelete(hideDataSource, parent);
    connect(form, &QDialog::accepted, form, [form, onDelete = std::move(onDelete)] { onDelete(form->GetResult()); });
    form->open();
}

TFormAdvancedVehicleDelete::TFormAdvancedVehicleDelete(bool hideDataSource, QWidget* parent)
    : QDialog(parent), fDataSource(new TVURComboBox), fDeleteType(new TVURComboBox), fTimeSpan(new TVURComboBox)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Erweitertes Löschen");

    auto* confirm = new QPushButton("Fahrzeuge Löschen");
    auto* cancel = new QPushButton("Abbrechen");
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirm);
    buttons->addStretch();
    buttons->addWidget(cancel);

    QWidget* dataSource = NewDataSourceGroup();
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(12);
    layout->addWidget(dataSource);
    layout->addWidget(NewSettingsGroup());
    layout->addLayout(buttons);
    // The hidden box keeps its first entry, "Aktuelle Auswahl", so the result then never asks for
    // all vehicles.
    dataSource->setHidden(hideDataSource);
    // Push buttons in a dialog are auto-default, so Enter could trigger the deletion. The confirm
    // button gives that up, and Enter cancels unless another button takes it.
    confirm->setAutoDefault(false);
    cancel->setDefault(true);
}

QWidget* TFormAdvancedVehicleDelete::NewDataSourceGroup()
{
    fDataSource->setObjectName("cboDataSource");
    // GetResult takes position 1, "Alle", as the wish for all vehicles.
    fDataSource->addItems({"Aktuelle Auswahl", "Alle"});
    auto* group = new QGroupBox("Datenquelle");
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(fDataSource);
    return group;
}

QWidget* TFormAdvancedVehicleDelete::NewSettingsGroup()
{
    fDeleteType->setObjectName("cboDeleteType");
    fTimeSpan->setObjectName("cboTimeSpan");
    fDeleteType->addItems({"Fahrzeuge älter als", "Fahrzeuge neuer als"});
    // Filled in the order of TimeSpans, so that a position in the box is also the index into the
    // table.
    for (const auto& [span, caption] : TimeSpans)
        fTimeSpan->addItem(caption);

    auto* label = new QLabel("Bitte wählen Sie, in welcher Zeitspanne Fahrzeuge gelöscht werden sollen:");
    label->setBuddy(fDeleteType);
    auto* group = new QGroupBox("Einstellungen");
    auto* layout = new QGridLayout(group);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(fDeleteType, 1, 0);
    layout->addWidget(fTimeSpan, 1, 1);
    return group;
}

// With the boxes at 0, 1 and 7 the result is false and NewerThan(168h): vehicles of the current
// selection from the last 7 days. TimeSpans must not become empty, as an empty box has the index
// -1.
TAdvancedVehicleDeleteResult TFormAdvancedVehicleDelete::GetResult() const
{
    const std::chrono::hours span = TimeSpans[fTimeSpan->currentIndex()].first;
    return {fDataSource->currentIndex() == 1,
            fDeleteType->currentIndex() == 1 ? TAgeRange::NewerThan(span) : TAgeRange::OlderThan(span)};
}
