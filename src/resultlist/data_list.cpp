/*
 * Joins a model, a view, a painter and a preview band into one list widget and passes calls on to
 * them. Rows go into the model, which applies filter and order; the view shows them with the
 * painter, and the band paints the selected one with that same painter. Sorting always starts at
 * the header, whose signal drives the model. Rows travel as handles that turn empty once the row
 * is gone, so they are tested again after a signal whose receiver may remove rows.
 */
#include "data_list.h"

#include "resultlist/list_header.h"
#include "resultlist/list_model.h"
#include "resultlist/list_view.h"
#include "resultlist/paint/data_painter.h"

#include <QVBoxLayout>

namespace {

/// Shows the row that is selected in the table as a card.
class TPreviewBand final : public QWidget
{
public:
    TPreviewBand(const TListView& view, TDataPainter& painter, QWidget* parent)
        : QWidget(parent), fView(view), fPainter(painter)
    {
        setObjectName("previewBand");
        setFixedHeight(CardHeight);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The selection is read at paint time and not kept here, so a plain `update()` is enough
        // after any change. Without a selected row just the filled background shows.
        const TRowHandle row = fView.Selected();
        if (!row)
            return;
        QPainter painter(this);
        fPainter.Prepare(palette());
        fPainter.PaintCard(painter, rect(), *row, {.IsOdd = true, .HasButtons = false});
    }

private:
    const TListView& fView;
    TDataPainter& fPainter;
};

} // namespace

// The members are built in the order the class declares them, which matters: the view takes the
// model and the painter, and the band keeps references to the view and the painter. Destruction
// runs backwards, and the pointers delete these child widgets before the `QWidget` base could do
// so a second time.
TVURDataList::TVURDataList(const TListSetup& setup, const TTranslationHandling& translation, IClock& clock,
                           QWidget* parent)
    : QWidget(parent),
      fSetup(setup),
      fModel(std::make_unique<TListModel>(setup, clock, this)),
      fPainter(std::make_unique<TDataPainter>(setup, translation, clock)),
      fView(std::make_unique<TListView>(setup, *fModel, *fPainter, this)),
      fBand(std::make_unique<TPreviewBand>(*fView, *fPainter, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(fView.get());
    layout->addWidget(fBand.get());
    setFocusProxy(fView.get());

    // The band is no item view, so the model's changes do not reach it by themselves. Without
    // these connections it would go on showing old data or a removed row.
    const auto updateBand = [this] { fBand->update(); };
    connect(fModel.get(), &TListModel::dataChanged, this, updateBand);
    connect(fModel.get(), &TListModel::rowsRemoved, this, updateBand);
    connect(fModel.get(), &TListModel::layoutChanged, this, updateBand);
    connect(fPainter.get(), &TDataPainter::LookChanged, this, [this] {
        fView->viewport()->update();
        fBand->update();
    });
    // Header clicks and `SortTree` both end up here, so the indicator and the order of the rows
    // cannot drift apart.
    connect(&fView->Header(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        fModel->sort(column, order);
        emit OnSortChanged();
    });
    ConnectInput();
    SetViewMode(setup.DataMode == dmRanked ? vmVURTable : vmVUR);
}

// Defined here because the class only declares the types its pointers own, and deleting them needs
// their full definitions.
TVURDataList::~TVURDataList() = default;

TViewMode TVURDataList::ViewMode() const
{
    return fView->ViewMode();
}

void TVURDataList::SetViewMode(TViewMode mode)
{
    // A mode the list cannot show falls back to its cards: a table asked of a list without one
    // gives `vmVUR`, or `vmVURSearches` for saved searches.
    const bool isTable = mode == vmVURTable && fSetup.HasTable();
    const TViewMode cards = fSetup.DataMode == dmSearches ? vmVURSearches : vmVUR;
    fView->SetViewMode(isTable ? vmVURTable : cards);
    fBand->setVisible(isTable && !fSetup.ShowPrint);
}

TRowHandle TVURDataList::AddDataEntry(const TDataEntry& offer, bool insertAtTop, int oldId)
{
    TRowHandle row;
    // The handle is set inside the callback and returned after `RowsAdded` has emitted, so it may
    // already be empty if a receiver removed the row.
    fView->HoldRowsWhile([&] { row = fModel->Add({.CarsData = offer}, insertAtTop, oldId); });
    RowsAdded();
    return row;
}

void TVURDataList::AddDataEntries(const TDataEntries& offers, bool insertAtTop)
{
    fView->HoldRowsWhile([&] { fModel->Add(offers, &TVURDataEntry::CarsData, insertAtTop); });
    RowsAdded();
}

TRowHandles TVURDataList::AddFeedOffers(const QList<TFeedOffer>& offers)
{
    TRowHandles rows;
    fView->HoldRowsWhile([&] { rows = fModel->AddAtTop(offers); });
    RowsAdded();
    return rows;
}

TRowHandle TVURDataList::AddSearchEntry(const TSearchEntry& search)
{
    TRowHandle row = fModel->Add({.SearchesData = search}, false);
    emit OnListChanged();
    return row;
}

void TVURDataList::AddSearchEntries(const TSearchEntries& searches)
{
    fModel->Add(searches, &TVURDataEntry::SearchesData, false);
    emit OnListChanged();
}

bool TVURDataList::UpdateOffer(const TRowHandle& row, const std::function<void(TDataEntry&)>& change)
{
    // The old values are copied first because `change` writes into the same entry. The two flags
    // are touched only when their value really changed: `OldCosts` going from empty to "9500" sets
    // `CostsChanged`, going back to empty clears it, and an update that leaves it alone keeps the
    // flag as it was.
    return fModel->Change(row, [&](TVURDataEntry& entry) {
        TDataEntry& offer = entry.CarsData;
        const QString oldCosts = offer.OldCosts;
        const bool wasDeleted = offer.IsDeleted;
        change(offer);
        if (offer.OldCosts != oldCosts)
            entry.CostsChanged = !offer.OldCosts.isEmpty();
        if (offer.IsDeleted != wasDeleted)
            entry.EntryDeleted = offer.IsDeleted;
    });
}

bool TVURDataList::UpdateSearch(const TRowHandle& row, const std::function<void(TSearchEntry&)>& change)
{
    return fModel->Change(row, [&](TVURDataEntry& entry) { change(entry.SearchesData); });
}

void TVURDataList::DeleteNodes(const TRowHandles& rows)
{
    // Handles whose rows are already gone do not count, so removing nothing stays silent.
    if (fModel->Remove(rows) > 0)
        emit OnListChanged();
}

int TVURDataList::Count() const
{
    return fModel->Count();
}

TRowHandles TVURDataList::Rows() const
{
    return fModel->Rows();
}

TRowHandles TVURDataList::VisibleRows() const
{
    TRowHandles rows;
    // `rowCount` covers the rows that pass the filter, while `Count` includes the hidden ones.
    for (int index = 0; index < fModel->rowCount(); ++index)
        rows << fModel->VisibleRow(index);
    return rows;
}

TRowHandle TVURDataList::FindNodeByID(int id) const
{
    // `value(0)` gives the topmost match, or an empty handle when there is none.
    return fModel->FindByID(id).value(0);
}

TRowHandle TVURDataList::FindNodeByIntID(const QString& intId) const
{
    return fModel->FindByIntID(intId).value(0);
}

TRowHandles TVURDataList::FindAllNodesBySrcID(const QString& srcId) const
{
    return fModel->FindBySrcID(srcId);
}

QHash<int, QString>& TVURDataList::VehicleHash()
{
    return fModel->VehicleHash();
}

TListSnapshot TVURDataList::Snapshot() const
{
    TListSnapshot snapshot = {.RowHeight = fView->RowHeight()};
    snapshot.Rows.reserve(Count());
    // Hidden rows are included, each marked with whether the filter accepts it. The offers are
    // copied, so later changes to the list do not reach the snapshot.
    for (const TRowHandle& row : Rows())
        snapshot.Rows.append({row->CarsData, Filter().Accepts(*row)});
    return snapshot;
}

TRowHandle TVURDataList::SelectedItem() const
{
    return fView->Selected();
}

void TVURDataList::SelectNode(const TRowHandle& row)
{
    // A row that is gone or filtered out has no visible index and is left alone. Any other is
    // handled like a mouse press, which outside the searches view also flips its open state.
    if (fModel->VisibleIndex(row) < 0)
        return;
    fView->ScrollIntoView(row);
    Press(row);
}

const TListFilter& TVURDataList::Filter() const
{
    return fModel->Filter();
}

void TVURDataList::SetFilter(const TListFilter& filter)
{
    fModel->SetFilter(filter);
}

QStringList TVURDataList::ColumnCaptions() const
{
    QStringList captions;
    for (const TColumn& column : fModel->Columns())
        captions << column.Caption;
    return captions;
}

int TVURDataList::SortColumn() const
{
    return fView->Header().sortIndicatorSection();
}

Qt::SortOrder TVURDataList::SortDirection() const
{
    return fView->Header().sortIndicatorOrder();
}

void TVURDataList::SortTree(int column, Qt::SortOrder direction)
{
    // Moves just the indicator; the header's signal then sorts. Numbers outside the table's
    // columns become -1, meaning unsorted: with `CardColumn()` at 12, column 11 is kept and 12 is
    // not.
    fView->Header().setSortIndicator(column >= 0 && column < fModel->CardColumn() ? column : -1, direction);
}

void TVURDataList::LoadColumnLayout(const TIniFile& ini)
{
    // The object name is the section's name, so it must be set before loading or saving, and lists
    // with equal names share one layout.
    if (fSetup.HasTable())
        fView->Header().LoadLayout(ini, objectName());
}

void TVURDataList::SaveColumnLayout(TIniFile& ini) const
{
    if (fSetup.HasTable())
        fView->Header().SaveLayout(ini, objectName());
}

void TVURDataList::RowsAdded()
{
    // New rows can push the open offer out of view, so it is brought back before receivers hear of
    // the change and alter the list themselves.
    if (const TRowHandle selected = SelectedItem(); selected && selected->IsOpen)
        fView->ScrollIntoView(selected);
    emit OnListChanged();
}

void TVURDataList::Select(const TRowHandle& row)
{
    // Selecting the same row again emits nothing, so repeated presses neither fetch the picture
    // again nor report a new selection.
    if (row == SelectedItem())
        return;
    fView->SetSelected(row);
    fBand->update();
    // Only the band shows a table row's picture, so it is not fetched before.
    if (ViewMode() == vmVURTable && !row->CarsData.HasPicture())
        emit OnDownloadPicture(row, QString(row->CarsData.PicURL));
    if (row)
        emit OnSelectionChanged(row);
}

void TVURDataList::SetOpen(const TRowHandle& row, bool isOpen)
{
    fModel->Change(row, [&](TVURDataEntry& entry) { entry.IsOpen = isOpen; });
    // Fitted after the change, because the height depends on the new open state.
    fView->FitHeight(row);
}
