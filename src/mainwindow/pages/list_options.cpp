/*
 * Connects one set of sort and filter boxes to a list that SetList can exchange. Input goes to the
 * list through SortTree or ChangeFilter, and ShowSorting and ShowSearches read the state back from
 * it. Most handlers hang on activated or clicked, which Qt does not emit when code sets a box, so
 * mirroring the list does not write to it again. SetList must have run before the dealer uses a
 * box, because the handlers work on fList.
 */
#include "list_options.h"

#include "mainwindow/window_parts.h"
#include "ui/vur_combo_box.h"

#include <QListWidget>

namespace {

constexpr int SearchIdRole = Qt::UserRole;
constexpr int GroupGap = 8;

} // namespace

TListOptions::TListOptions(const TWindowParts& parts, bool isForLiveLists)
    : fParts(parts),
      fIsForLiveLists(isForLiveLists),
      fSortColumn(new TVURComboBox),
      fSortDirection(new TVURComboBox),
      fText(new QLineEdit),
      fOnlyPriceChanges(new QCheckBox),
      fOnlyWithNumber(new QCheckBox),
      fOnlyFromSearches(new QCheckBox),
      fSearches(new QListWidget)
{
    Arrange();
    ConnectInput();
    // Queued, so that the rows are read only after the code that changed the searches has returned
    // to the event loop.
    connect(&parts.DM.Searches, &TSavedSearches::Changed, this, &TListOptions::ShowSearches, Qt::QueuedConnection);
}

void TListOptions::SetList(TVURDataList& list)
{
    // Without this, a list that is no longer shown would still call ShowSorting, and setting the
    // same list again would connect it twice.
    if (fList)
        fList->disconnect(this);
    fList = &list;
    connect(fList, &TVURDataList::OnSortChanged, this, &TListOptions::ShowSorting);

    fSortColumn->clear();
    // The captions must be in the box before ShowSorting picks one by its index.
    fSortColumn->addItems(list.ColumnCaptions());
    ShowSorting();

    const TListFilter& filter = list.Filter();
    // An emptied text box counts as input. Going from a list filtered by "diesel" to one without a
    // text would otherwise set the new list's filter again and announce a change.
    const QSignalBlocker quiet(fText);
    fText->setText(filter.FilterText);
    fOnlyPriceChanges->setChecked(filter.FilterOnlyPriceChanges);
    fOnlyWithNumber->setChecked(filter.FilterOnlyWithNumber);
    ShowSearches();
}

void TListOptions::Arrange()
{
    const TFormTexts texts = fParts.Texts();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    const auto addLabelled = [&](const char* caption, QWidget* box) {
        QLabel* label = texts.BindText(caption, new QLabel);
        label->setBuddy(box);
        layout->addWidget(label);
        layout->addWidget(box);
        layout->addSpacing(GroupGap);
    };

    fSortColumn->setObjectName("sortColumn");
    fSortDirection->setObjectName("sortDirection");
    // The order of the items matters: their indexes 0 and 1 are cast to Qt::SortOrder, where 0 is
    // ascending and 1 is descending.
    texts.BindItems({"ascending", "descending"}, fSortDirection);
    fText->setObjectName("textFilter");
    fText->setClearButtonEnabled(true);
    addLabelled("sorting", fSortColumn);
    addLabelled("direction", fSortDirection);
    addLabelled("textfilter", texts.BindPlaceholder("textfilterhint", fText));

    layout->addWidget(texts.BindText("onlypricechanges", fOnlyPriceChanges));
    layout->addWidget(texts.BindText("onlywithnumber", fOnlyWithNumber));
    layout->addWidget(texts.BindText("onlyfrom", fOnlyFromSearches));
    fOnlyPriceChanges->setVisible(fIsForLiveLists);
    fOnlyWithNumber->setVisible(fIsForLiveLists);

    // The other boxes decide on the width.
    fSearches->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    fSearches->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(fSearches, 1);
}

void TListOptions::ConnectInput()
{
    const auto sort = [this] {
        fList->SortTree(fSortColumn->currentIndex(), static_cast<Qt::SortOrder>(fSortDirection->currentIndex()));
    };
    connect(fSortColumn, &QComboBox::activated, this, sort);
    connect(fSortDirection, &QComboBox::activated, this, sort);

    const auto filterByText = [this] {
        ChangeFilter([this](TListFilter& filter) { filter.FilterText = fText->text(); });
    };
    // A text takes effect with Enter and not with each letter. Emptying the box, by the clear
    // button or by hand, lifts the filter at once.
    connect(fText, &QLineEdit::returnPressed, this, filterByText);
    connect(fText, &QLineEdit::textChanged, this, [filterByText](const QString& text) {
        if (text.isEmpty())
            filterByText();
    });

    for (const auto& [box, flag] : {std::pair(fOnlyPriceChanges, &TListFilter::FilterOnlyPriceChanges),
                                    std::pair(fOnlyWithNumber, &TListFilter::FilterOnlyWithNumber)}) {
        // The pair belongs to the loop, so the handler takes its own copy of the member pointer.
        connect(box, &QCheckBox::clicked, this,
                [this, flag = flag](bool isOn) { ChangeFilter([&](TListFilter& filter) { filter.*flag = isOn; }); });
    }

    connect(fOnlyFromSearches, &QCheckBox::clicked, this, &TListOptions::FilterBySearches);
    // Unlike clicked, itemChanged is also emitted for changes made by code, so it matters how
    // ShowSearches fills the list. The ids are collected anew from all rows at each change.
    connect(fSearches, &QListWidget::itemChanged, this,
            [this] { ChangeFilter([this](TListFilter& filter) { filter.MasksFilterList = CheckedSearches(); }); });
}

void TListOptions::ChangeFilter(const std::function<void(TListFilter&)>& change)
{
    // Works on a copy, so the list gets the new filter in one piece. The signal comes after
    // SetFilter, because its receivers read the filter from the list.
    TListFilter filter = fList->Filter();
    change(filter);
    fList->SetFilter(filter);
    emit FilterChanged();
}

void TListOptions::FilterBySearches(bool isOn)
{
    // Switching on begins with each listed search chosen, switching off with none: with the
    // searches 4 and 9 in the list, the ids become {4, 9} or stay empty.
    ChangeFilter([&](TListFilter& filter) {
        filter.MasksFilterActive = isOn;
        filter.MasksFilterList.clear();
        for (int index = 0; isOn && index < fSearches->count(); ++index)
            filter.MasksFilterList << fSearches->item(index)->data(SearchIdRole).toInt();
    });
    // Redraws the rows from the new filter: checked and enabled, or unchecked and disabled.
    ShowSearches();
}

QList<int> TListOptions::CheckedSearches() const
{
    QList<int> ids;
    for (int index = 0; index < fSearches->count(); ++index) {
        if (const QListWidgetItem* item = fSearches->item(index); item->checkState() == Qt::Checked)
            ids << item->data(SearchIdRole).toInt();
    }
    return ids;
}

void TListOptions::ShowSorting()
{
    fSortColumn->setCurrentIndex(fList->SortColumn());
    fSortDirection->setCurrentIndex(fList->SortDirection());
}

void TListOptions::ShowSearches()
{
    // The saved searches may change before the first SetList.
    if (!fList)
        return;
    const TListFilter& filter = fList->Filter();
    fOnlyFromSearches->setChecked(filter.MasksFilterActive);
    fSearches->setEnabled(filter.MasksFilterActive);

    fSearches->clear();
    for (const TRowHandle& row : fParts.DM.Lists.Masks(fList->DataType()).Rows()) {
        const TSearchEntry& search = row->SearchesData;
        if (fIsForLiveLists && !search.IsActive)
            continue;
        // Made whole before the list takes it, so that it announces no change.
        auto item = std::make_unique<QListWidgetItem>(search.GetName());
        item->setData(SearchIdRole, search.ID);
        item->setCheckState(filter.MasksFilterList.contains(search.ID) ? Qt::Checked : Qt::Unchecked);
        // From here on the list widget owns the item, and clear() deletes it.
        fSearches->addItem(item.release());
    }
}
