/*
 * Builds the mask for one search, fills it when an existing search is edited, and stores what the
 * dealer entered. The constructor creates the groups of controls first and loads the entry into
 * them afterwards. Save reads the controls back, checks them, and has Store update the row or add
 * one, depending on the mode. The mask closes only after storing has worked; fStored then holds
 * the result for whoever listens to the closing.
 */
#include "search_mask.h"

#include "db/db_handling.h"
#include "masks/free_text_edit.h"
#include "masks/log.h"
#include "masks/search_checks.h"
#include "ui/gui_utils.h"
#include "ui/vur_check_combo_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>

namespace {

/// Where a new search looks, and the only country in which it can ask for a radius.
const QString HomeCountry = QStringLiteral("Deutschland");

/// A search with what older ones, and those made from an offer, leave unsaid.
TSearchEntry Completed(TSearchEntry search, const TDBSearchesHandling& lists)
{
    search.Name = search.GetName();

    // The database reads no country as the home country, so that keeps its radius here too.
    const QStringList countries = lists.ReadCountries();
    // One known country is enough to keep the whole list. An empty text splits into one empty
    // name, so it normally ends up as the home country.
    if (std::ranges::none_of(search.Country.split(u';'), [&](const QString& name) { return countries.contains(name); }))
        search.Country = HomeCountry;

    const QStringList climates = lists.ReadClimatisationTypes();
    // Position 0 does not count as a choice and an unknown type gives -1; both are replaced by the
    // entry at position 1, or by an empty text if the list is shorter.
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
      fControls(services, fEntry.Type, MaskTexts(fEntry.Type, mode == TMaskMode::New))
{
    // The parameter has been moved into fEntry, so code from here on must read fEntry. For the
    // same reason fEntry has to be initialised before fControls, which takes its type.
    const TMaskLayout& mask = MaskLayout(fEntry.Type);
    fControls.Texts().BindText("cap", this);

    auto* layout = new QGridLayout(this);
    layout->setSpacing(10);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(fControls.NewGeneralGroup(mask.General, true), 0, 0, 2, 1);
    layout->addWidget(fControls.NewEquipmentGroup(mask.Equipment), 0, 1);
    layout->addWidget(NewMiscGroup(), 1, 1);
    layout->addLayout(NewButtons(), 2, 0, 1, 2);
    layout->setRowStretch(1, 1);

    // Only a copy is completed. fEntry stays as it was passed in, and Save and Store later take
    // the active flag and the row id from it.
    if (mode != TMaskMode::New)
        fControls.Load(Completed(fEntry, services.Lists), mask.LoadedPower);
}

QWidget* TSearchMask::NewMiscGroup()
{
    constexpr int WholeRow = TMaskControls::GridColumns - 1;
    QGridLayout* grid = fControls.NewMiscGrid(Criteria::TextSearch);
    QWidget* group = grid->parentWidget();
    const auto* freeText = group->findChild<TFreeTextEdit*>();
    auto* radius = group->findChild<QComboBox*>(Criteria::Radius.Key);
    auto* postalCode = group->findChild<QWidget*>(Criteria::Centre.Key);
    auto* country = static_cast<TVURCheckComboBox*>(fControls.Place(grid, Criteria::Country, 2, 0, WholeRow));
    int row = 3;
    for (const TCriterion& notification : Criteria::Notifications)
        fControls.Texts().BindToolTip(THint{23}, fControls.Place(grid, notification, row++, 0, WholeRow));
    // After the loop, row is the first one below the notifications, so another notification moves
    // this line down by itself.
    fControls.Place(grid, Criteria::Highlight, row, 0, 2);
    QWidget* highlightColor = fControls.NewControl(Criteria::HighlightColor);
    highlightColor->setToolTip(DesignText(Criteria::HighlightColor.Key));
    grid->addWidget(highlightColor, row, 3);

    // Set before the handler is connected, so this first value does not trigger it.
    country->SetText(HomeCountry);
    connect(country, &TVURCheckComboBox::Changed, this, [=] {
        // The whole text has to match, so the home country together with another one also disables
        // radius and postal code. The radius then returns to its first entry.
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

QLayout* TSearchMask::NewButtons()
{
    const TFormTexts texts = fControls.Texts();
    QPushButton* save = texts.BindToolTip(THint{24}, fControls.Caption("save", new QPushButton));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &TSearchMask::Save);
    QPushButton* abort = texts.BindToolTip(THint{26}, fControls.Caption("abort", new QPushButton));
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(abort);
    return buttons;
}

void TSearchMask::ShowFreeTextHint()
{
    // The click that left the field may have closed the mask, or opened something that matters more.
    if (isVisible() && QApplication::activeModalWidget() == this)
        TGUIUtils::ShowInformation(this, fServices.Translation.GetMSG(Msg::FreeTextHint));
}

void TSearchMask::Save()
{
    // The active flag, the name and the row id are set further down and do not come from the
    // controls. A fault leaves the mask open with its input.
    TSearchEntry search = fControls.Read();
    if (const std::optional<TSearchFault> fault = CheckSearch(search)) {
        TGUIUtils::ShowInformation(this, fault->Text(fServices.Translation));
        return;
    }

    // Only a car search stays switched off when it is edited.
    search.IsActive = fMode == TMaskMode::New || search.Type != sePKW || fEntry.IsActive;
    search.Name = search.GetName();
    if (const TStatus stored = Store(search); !stored) {
        const TError& failure = stored.Error();
        // The database's reason is added only if there is one; Store returns an empty message when
        // the update neither succeeded nor failed.
        TGUIUtils::ShowError(this,
                             fServices.Translation.GetMSG(Msg::CouldNotSave) +
                                 (failure.Message.isEmpty() ? QString() : "\n\n" + fServices.DatabaseFailure(failure)));
        return;
    }
    qCDebug(LogMasks) << "Stored search" << search.ID << search.Name;
    // Has to be set before accept, whose finished signal makes the opener read it. After a cancel
    // it stays empty.
    fStored = search;
    accept();
}

// Writes the row id into the search it is given, so that Save passes on an entry that can be found
// again.
TStatus TSearchMask::Store(TSearchEntry& search) const
{
    TSearchStore& searches = fServices.DBHandling.Searches;
    if (fMode == TMaskMode::Edit) {
        search.ID = fEntry.ID;
        const TWriteResult updated = searches.UpdateSearchEntry(search);
        // There are three outcomes: a success or a failure is passed on as it is, and an update
        // that is neither becomes an error without a message.
        return updated || updated.Failed() ? updated.Status() : TStatus(TError{});
    }
    // An entry edited as new also comes here, so it gets a row id of its own in place of the one
    // it was filled from.
    const TResult<int> added = searches.AddSearchEntry(search);
    search.ID = added.ValueOr(0);
    return added ? TStatus() : TStatus(added.Error());
}
