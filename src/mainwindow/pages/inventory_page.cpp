/*
 * Leads an inventory search from the form over a wait page to the list of results. StartSearch
 * checks the input and creates fSearch, whose callback puts the offers into fFound; ShowResults
 * moves them into the list, and BackToForm drops the search, the offers and the list's content.
 * GoTo sets fStep, and ShowStep works out what is visible from fStep, fFound and the list's
 * sorting, so these must be up to date before it runs.
 */
#include "inventory_page.h"

#include "inventory/inventory_form.h"
#include "mainwindow/commands/search_commands.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"

#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int ResultDateColumn = 1;
constexpr int PriceColumn = 6;

// One choice of the sort menu: the text key of its entry, the key of the button's caption while it
// is in force, and the sorting itself.
struct TSorting
{
    const char* Entry;
    const char* Button;
    int Column;
    Qt::SortOrder Direction;
};

constexpr TSorting Sortings[] = {
    {"dateup", "bydateup", ResultDateColumn, Qt::AscendingOrder},
    {"datedown", "bydatedown", ResultDateColumn, Qt::DescendingOrder},
    {"priceup", "bypriceup", PriceColumn, Qt::AscendingOrder},
    {"pricedown", "bypricedown", PriceColumn, Qt::DescendingOrder},
};

/// Each message opens when the one before is closed.
void ShowInTurn(QWidget* parent, QStringList messages)
{
    // Ends the chain. Each call takes one message off and leaves the rest to the callback: with
    // {A, B}, A opens, then B, and the third call finds nothing left.
    if (messages.isEmpty())
        return;
    const QString first = messages.takeFirst();
    TGUIUtils::ShowInformation(parent, first, [=] { ShowInTurn(parent, messages); });
}

} // namespace

TSearchService SearchService(const TWindowParts& parts)
{
    const TProperties& properties = parts.Properties();
    return {.Address = parts.Servers().SearchService,
            .Options = HTTPOptions(properties, parts.Servers()),
            .UserAgent = parts.DM.Parts.Account.Token().UserAgent(),
            .Folders = parts.DM.Parts.Folders,
            .Geo = parts.DM.Parts.Geo,
            .Dealer = {properties.Lat, properties.Lon},
            .PriceHistoryEnabled = properties.EnablePriceHistory};
}

TInventoryPage::TInventoryPage(const TWindowParts& parts)
    : TResultPage(parts, {pgInventory, "search", "inventory", {"search"}, "frminventory"}, "tbPSBZoom"),
      fTexts(TranslateForm(parts.Translation(), "frminventory")),
      fList(new TVURDataList(TListSetup::Inventory(), parts.Translation(), parts.Clock())),
      fForm(new TInventoryForm(MaskServices(parts))),
      fHeading(TGUIUtils::NewHeading()),
      fSteps(new QStackedWidget),
      fStatus(new QLabel),
      fActivity(new QProgressBar),
      fShowResults(new QPushButton),
      fSort(new QToolButton),
      fNext(new QPushButton),
      fNew(new QPushButton),
      fChange(new QPushButton)
{
    AddList(*fList);
    parts.DM.Pictures.Serve(*fList);
    CreateSortButton();

    auto* column = static_cast<QVBoxLayout*>(layout());
    // The base class has put the results into the column, and here they move into the stack. The
    // order of the three addWidget calls gives the indexes 0, 1 and 2 that ShowStep uses.
    column->removeWidget(&Results());
    fSteps->addWidget(TGUIUtils::NewScrollArea(fForm));
    fSteps->addWidget(CreateWaitStep());
    fSteps->addWidget(&Results());
    fHeading->setContentsMargins(9, 6, 9, 0);
    column->addWidget(fHeading);
    column->addWidget(fSteps, 1);
    column->addLayout(CreateBottomBar());

    fForm->installEventFilter(this);
    // The heading, the status and the sort caption depend on the state and are not bound to a text
    // key, so a new language reaches them through ShowStep.
    connect(&parts.Translation(), &TTranslationHandling::LanguageChanged, this, &TInventoryPage::ShowStep);
    ShowStep();
}

void TInventoryPage::Open(int button)
{
    TResultPage::Open(button);
    if (fStep == TStep::Form) {
        fForm->Reset();
        fForm->setFocus();
    }
}

void TInventoryPage::ShowCriteria(const TSearchEntry& criteria, TLoadedPower power)
{
    // Load has to come last: opening the page in the form step resets the form, which would wipe
    // out criteria loaded earlier.
    BackToForm();
    fParts.Menu.Open(Kind());
    fForm->Load(criteria, power);
}

// Enter starts the search as a dialog's default button would: only once no box of the form took the key for itself.
// A list that drops down is a window of its own, and keeps its keys.
bool TInventoryPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fForm && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Enter on the numeric keypad carries the keypad modifier, which is masked out here. With
        // Shift or Ctrl the key is left to the base class.
        if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
            (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            StartSearch();
            return true;
        }
    }
    return TResultPage::eventFilter(watched, event);
}

QWidget* TInventoryPage::CreateWaitStep()
{
    // An empty range turns the bar into a busy indicator without a percentage.
    fActivity->setRange(0, 0);
    fActivity->setTextVisible(false);
    fActivity->setFixedSize(fontMetrics().averageCharWidth() * 48, 10);
    fShowResults->setAutoDefault(true);
    fShowResults->setObjectName("showresults");
    connect(fTexts.BindText("next", fShowResults), &QPushButton::clicked, this, &TInventoryPage::ShowResults);

    auto* layout = new QVBoxLayout(new QWidget);
    layout->setSpacing(14);
    // The spare height is split two to three, which puts the group a little above the middle: of
    // 500 spare pixels, 200 go above it and 300 below.
    layout->addStretch(2);
    for (QWidget* widget : std::initializer_list<QWidget*>{fStatus, fActivity, fShowResults})
        layout->addWidget(widget, 0, Qt::AlignHCenter);
    layout->addStretch(3);
    return layout->parentWidget();
}

QLayout* TInventoryPage::CreateBottomBar()
{
    connect(fNext, &QPushButton::clicked, this, &TInventoryPage::StartSearch);
    connect(fNew, &QPushButton::clicked, this, &TInventoryPage::AskForNewSearch);
    connect(fChange, &QPushButton::clicked, this, &TInventoryPage::BackToForm);
    fNext->setDefault(true);
    fNext->setObjectName("startsearch");
    QLabel* note = fTexts.BindText("note", new QLabel);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(9, 0, 9, 4);
    bar->addWidget(fTexts.BindText("next", fNext));
    bar->addWidget(fTexts.BindText("change", fChange));
    bar->addWidget(fTexts.BindText("newsearch", fNew));
    bar->addSpacing(10);
    bar->addWidget(note, 1);
    return bar;
}

void TInventoryPage::CreateSortButton()
{
    auto* menu = new QMenu(this);
    for (const TSorting& sorting : Sortings) {
        // The handler keeps a reference to the table's entry, which is valid after the loop
        // because Sortings has static storage.
        connect(fTexts.BindText(sorting.Entry, menu->addAction(QString())), &QAction::triggered, this,
                [this, &sorting] { fList->SortTree(sorting.Column, sorting.Direction); });
    }
    fSort->setMenu(menu);
    fSort->setPopupMode(QToolButton::InstantPopup);
    fSort->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fSort->setIcon(Icon("arrow-down-up"));
    ToolBar().addWidget(fSort);
    // The list may be sorted by other ways than this menu, so the caption follows the list's
    // signal and not the click.
    connect(fList, &TVURDataList::OnSortChanged, this, &TInventoryPage::ShowStep);
}

void TInventoryPage::StartSearch()
{
    const TSearchEntry search = fForm->Read();
    // All faults are gathered first, so that the dealer hears of each one in a single attempt; the
    // page stays at the form.
    QStringList complaints;
    for (const TSearchFault& fault : CheckInventorySearch(search))
        complaints << fault.Text(fParts.Translation());
    if (!complaints.isEmpty()) {
        ShowInTurn(&fParts.Window, complaints);
        return;
    }
    fSearch.emplace(SearchService(fParts), search, fForm->SortingOrder(), fParts.Clock(),
                    std::bind_front(&TInventoryPage::ParallelSearchFinished, this));
    GoTo(TStep::Searching);
}

void TInventoryPage::ParallelSearchFinished(TDataEntries offers)
{
    // Has to be stored before GoTo, because ShowStep reads the count from it and shows the button
    // only if there are offers.
    fFound = std::move(offers);
    GoTo(TStep::Count);
    // This also asks whether the parents are visible, so the focus moves only if offers were found
    // and this page is on the screen.
    if (fShowResults->isVisible())
        fShowResults->setFocus();
}

void TInventoryPage::ShowResults()
{
    // The list is still empty here, since BackToForm clears it before another search can start.
    // The offers thus enter a list that already sorts by price, cheapest first.
    fList->SortTree(PriceColumn, Qt::AscendingOrder);
    // The exchange leaves fFound empty, so that ShowStep no longer offers these results for
    // listing.
    fList->AddDataEntries(std::exchange(fFound, {}), true);
    fForm->SetSortingOrder(TInventoryForm::ListedOrder);
    fParts.DM.Pictures.ReloadParallelImages(*fList);
    GoTo(TStep::Results);
    // Follows GoTo, since the list is hidden until its page of the stack is in front. Index 0 is
    // the only list of this page.
    TResultPage::Open(0);
}

void TInventoryPage::BackToForm()
{
    // The search is given up before the offers it delivers are cleared. GoTo stands last, as
    // ShowStep reads fFound.
    fSearch.reset();
    fFound.clear();
    fList->Clear();
    Browser().Clear();
    GoTo(TStep::Form);
}

void TInventoryPage::AskForNewSearch()
{
    // Nothing is touched unless the dealer confirms. Unlike the change button, which calls
    // BackToForm alone and keeps the input, this also resets the form.
    TGUIUtils::Confirm(&fParts.Window, fTexts.Text(Msg::ConfirmNewInventorySearch), [this] {
        BackToForm();
        fForm->Reset();
    });
}

void TInventoryPage::GoTo(TStep step)
{
    fStep = step;
    ShowStep();
}

void TInventoryPage::ShowStep()
{
    // By step: the page of the stack, and the heading.
    constexpr std::pair<int, Msg> Looks[] = {{0, Msg::InventoryDefineSearch},
                                             {1, Msg::InventorySearching},
                                             {1, Msg::InventorySearchDone},
                                             {2, Msg::InventorySearchDone}};
    // The table is indexed by the number of the step, so its rows must keep the order of TStep.
    // Count has number 2 and gets page 1, the wait page, with the heading of a finished search.
    const auto& [page, heading] = Looks[static_cast<int>(fStep)];
    fSteps->setCurrentIndex(page);
    fHeading->setText(fTexts.Text(heading));

    const bool isSearching = fStep == TStep::Searching;
    // In the steps Form and Results this label lies on a page that is not in front, so its text
    // matters only while searching and at the count.
    fStatus->setText(isSearching ? fTexts.Text(Msg::InventoryWaiting)
                                 : fParts.Translation().GetMSG(Msg::InventoryFound, {QString::number(fFound.size())}));
    fActivity->setVisible(isSearching);
    fShowResults->setVisible(!fFound.isEmpty());
    fNext->setVisible(fStep == TStep::Form);
    fNew->setEnabled(!isSearching);
    // Relies on the order of TStep: Count and Results, the steps after the search, compare as not
    // less than Count.
    fChange->setVisible(fStep >= TStep::Count);

    // A sorting that is not among the four leaves the caption as it is.
    for (const TSorting& sorting : Sortings) {
        if (sorting.Column == fList->SortColumn() && sorting.Direction == fList->SortDirection())
            fSort->setText(fTexts.Text(sorting.Button));
    }
}
