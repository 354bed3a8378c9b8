/*
 * Keeps shared rows in two vectors of one order, `fRows` with all of them and `fVisible` with
 * those that pass the filter, beside three multi-hashes that find rows by id. MakeRow gives a new
 * row its key, rank and visibility, after which a binary search or a full sort places it. PlaceIn
 * trusts these stored values, so a vector must be in order whenever it is searched. Single changes
 * go through PutIn and TakeOut, which tell the views of one row; bulk changes run inside
 * Rearrange, which rebuilds `fVisible`. Handles hold rows weakly and expire once the list lets go.
 */
#include "list_model.h"

#include <set>

TListModel::TListModel(const TListSetup& setup, IClock& clock, TVURDataList* owner)
    : fColumns(ListColumns(setup)), fClock(clock), fOwner(owner)
{
}

TRowHandle TListModel::Add(TVURDataEntry entry, bool atTop, int vehicleId)
{
    const TRowPointer row = MakeRow(std::move(entry), atTop, vehicleId);
    PutIn(row);
    return TRowHandle(row);
}

TRowHandles TListModel::AddAtTop(const QList<TFeedOffer>& offers)
{
    TRowHandles handles;
    Rearrange([&] {
        for (const TFeedOffer& offer : offers) {
            // Each row ranks above the one before it, so offers with equal keys end up reversed:
            // A, B, C get ranks -1, -2, -3 in a new list and read C, B, A.
            const TRowPointer row = MakeRow({.CarsData = offer.Offer}, true, offer.OldID);
            fRows.insert(fRows.begin() + PlaceIn(fRows, row), row);
            handles << TRowHandle(row);
        }
    });
    return handles;
}

bool TListModel::Change(const TRowHandle& handle, const std::function<void(TVURDataEntry&)>& change)
{
    const TRowPointer row = Resolve(handle);
    if (!row)
        return false;

    const QByteArray picture = row->CarsData.Picture;
    // The hashes still know the row by its old ids, so it has to leave them before `change` can
    // alter one.
    Unindex(row);
    change(*row);
    Index(row);
    if (row->CarsData.Picture != picture)
        row->PictureKey = ++fLastPictureKey;

    const TSortKey key = KeyOf(*row);
    const bool isVisible = fFilter.Accepts(*row);
    if (key != row->Key || isVisible != row->IsVisible) {
        // TakeOut searches by the stored key and reads the stored visibility, so both may be
        // overwritten only after it.
        TakeOut(row);
        row->Key = key;
        row->IsVisible = isVisible;
        PutIn(row);
    } else if (isVisible) {
        const int place = PlaceIn(fVisible, row);
        emit dataChanged(index(place, 0), index(place, CardColumn()));
    }
    return true;
}

qsizetype TListModel::Remove(const TRowHandles& handles)
{
    // A set counts a row once even if two handles name it. It also keeps the rows alive until the
    // views have been told.
    std::set<TRowPointer> doomed;
    for (const TRowHandle& handle : handles) {
        if (TRowPointer row = Resolve(handle))
            doomed.insert(std::move(row));
    }
    QByteArrayList pictures;
    for (const TRowPointer& row : doomed) {
        Forget(row);
        if (row->CarsData.HasPicture())
            pictures << std::move(row->CarsData.Picture);
    }

    // Several rows go in one pass over `fRows` and one layout change, instead of a search, a shift
    // and a signal for each.
    if (doomed.size() == 1)
        TakeOut(*doomed.begin());
    else if (!doomed.empty())
        Rearrange([&] { std::erase_if(fRows, [&](const TRowPointer& row) { return doomed.contains(row); }); });
    Discard(std::move(pictures));
    return std::ssize(doomed);
}

void TListModel::SetFilter(const TListFilter& filter)
{
    Rearrange([&] {
        fFilter = filter;
        // Masks that are switched off are dropped from the stored copy, so Filter() answers
        // without them too.
        if (!fFilter.MasksFilterActive)
            fFilter.MasksFilterList.clear();
        for (const TRowPointer& row : fRows)
            row->IsVisible = fFilter.Accepts(*row);
    });
}

void TListModel::sort(int column, Qt::SortOrder order)
{
    Rearrange([&] {
        // The card column and -1 have no sort key: with 8 table columns, column 8 gives null. All
        // keys then become equal and the ranks alone decide.
        fSortColumn = column >= 0 && column < CardColumn() ? &fColumns[column] : nullptr;
        fSortOrder = order;
        for (const TRowPointer& row : fRows) {
            row->Key = KeyOf(*row);
            // Fresh ranks follow the present order, so rows whose new keys are equal stay as they
            // stood. Until SortRows has run, `fRows` cannot be searched.
            row->Rank = ++fLastRank;
        }
        SortRows();
    });
}

TRowHandles TListModel::Rows() const
{
    TRowHandles handles;
    handles.reserve(Count());
    for (const TRowPointer& row : fRows)
        handles << TRowHandle(row);
    return handles;
}

int TListModel::NodeIndex(const TRowHandle& handle) const
{
    const TRowPointer row = Resolve(handle);
    return row ? PlaceIn(fRows, row) : -1;
}

int TListModel::VisibleIndex(const TRowHandle& handle) const
{
    const TRowPointer row = Resolve(handle);
    const int place = row ? PlaceIn(fVisible, row) : -1;
    // For a hidden row PlaceIn gives the place it would take, which may be the end or another
    // row's, hence the comparison.
    return row && place < rowCount() && fVisible[place] == row ? place : -1;
}

TRowHandle TListModel::VisibleRow(int index) const
{
    return index >= 0 && index < rowCount() ? TRowHandle(fVisible[index]) : TRowHandle();
}

int TListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fVisible.size());
}

int TListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : CardColumn() + 1;
}

// The painter reads the rows themselves; this is what a screen reader gets.
QVariant TListModel::data(const QModelIndex& index, int role) const
{
    const TRowHandle row = VisibleRow(index.row());
    if (!row || role != Qt::DisplayRole)
        return {};
    if (index.column() < CardColumn())
        return fColumns[index.column()].CellText(row->CarsData, fClock.Now());
    return row->CarsData.CarLabel.isEmpty() ? row->SearchesData.GetName() : row->CarsData.CarLabel;
}

QVariant TListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= CardColumn())
        return {};
    return QString(fColumns[section].Caption);
}

TListModel::TRowPointer TListModel::Resolve(const TRowHandle& handle) const
{
    const std::shared_ptr<TVURDataEntry> row = handle.fRow.lock();
    // A row of another list is refused here. The cast holds because MakeRow creates this list's
    // rows as TRow.
    return row && row->DataList == fOwner ? std::static_pointer_cast<TRow>(row) : nullptr;
}

TListModel::TRowPointer TListModel::MakeRow(TVURDataEntry entry, bool atTop, int vehicleId)
{
    const auto row = std::make_shared<TRow>(TRow{std::move(entry)});
    row->DataList = fOwner;
    row->CostsChanged = !row->CarsData.OldCosts.isEmpty();
    row->EntryDeleted = row->CarsData.IsDeleted;
    row->PictureKey = ++fLastPictureKey;
    row->Key = KeyOf(*row);
    // Top ranks count down from 0 and bottom ranks count up, so they never meet and no other row
    // needs a new number.
    row->Rank = atTop ? --fFirstRank : ++fLastRank;
    row->IsVisible = fFilter.Accepts(*row);
    if (vehicleId != 0 && row->CarsData.Type == sePKW) {
        row->VehicleID = vehicleId;
        fVehicleHash[vehicleId] = row->CarsData.IntID;
    }
    Index(row);
    return row;
}

TSortKey TListModel::KeyOf(const TRow& row) const
{
    return fSortColumn ? fSortColumn->Key(row.CarsData) : TSortKey();
}

bool TListModel::IsBefore(const TRowPointer& left, const TRowPointer& right) const
{
    // Descending order turns only the keys round; ranks still rise, so ties read the same both
    // ways.
    if (left->Key == right->Key)
        return left->Rank < right->Rank;
    return fSortOrder == Qt::AscendingOrder ? left->Key < right->Key : right->Key < left->Key;
}

int TListModel::PlaceIn(const TRows& rows, const TRowPointer& row) const
{
    // Ranks are unique, so this finds the row itself if `rows` holds it, else the place to insert
    // it, which may be `rows.size()`.
    const auto place = std::ranges::lower_bound(rows, row, std::bind_front(&TListModel::IsBefore, this));
    return static_cast<int>(place - rows.begin());
}

TRowHandles TListModel::InListOrder(QList<TRowPointer> rows) const
{
    std::ranges::sort(rows, std::bind_front(&TListModel::IsBefore, this));
    TRowHandles handles;
    for (const TRowPointer& row : rows)
        handles << TRowHandle(row);
    return handles;
}

// An id that is not set names no row, and would only make one long chain in its index.
void TListModel::Index(const TRowPointer& row)
{
    // Kept in the row so that Unindex finds the entry under the very key used here.
    row->SrcID = row->CarsData.GetPlatformIntID().toLower();
    if (!row->SrcID.isEmpty())
        fBySrcID.insert(row->SrcID, row);
    if (!row->CarsData.IntID.isEmpty())
        fByIntID.insert(row->CarsData.IntID.toLower(), row);
    if (row->ID() != 0)
        fByID.insert(row->ID(), row);
}

void TListModel::Unindex(const TRowPointer& row)
{
    fBySrcID.remove(row->SrcID, row);
    // This key and the next are worked out from the row's present ids. An id that was never
    // indexed removes nothing.
    fByIntID.remove(row->CarsData.IntID.toLower(), row);
    fByID.remove(row->ID(), row);
}

void TListModel::Forget(const TRowPointer& row)
{
    Unindex(row);
    // A newer row may have taken the vehicle id over.
    if (fVehicleHash.value(row->VehicleID) == row->CarsData.IntID)
        fVehicleHash.remove(row->VehicleID);
}

// Giving the pictures of a full list back to the system takes longer than all the rest of its deletion.
void TListModel::Discard(QByteArrayList pictures)
{
    constexpr qsizetype WorthAThread = 200;
    // Up to 199 pictures are freed right here, when the parameter goes out of scope.
    if (pictures.size() < WorthAThread)
        return;
    if (!fDiscarder)
        fDiscarder.emplace(1);
    fDiscarder->Run([pictures = std::move(pictures)](const std::stop_token&) mutable { pictures.clear(); });
}

void TListModel::PutIn(const TRowPointer& row)
{
    fRows.insert(fRows.begin() + PlaceIn(fRows, row), row);
    if (!row->IsVisible)
        return;
    const int place = PlaceIn(fVisible, row);
    beginInsertRows({}, place, place);
    fVisible.insert(fVisible.begin() + place, row);
    endInsertRows();
}

void TListModel::TakeOut(const TRowPointer& row)
{
    fRows.erase(fRows.begin() + PlaceIn(fRows, row));
    if (!row->IsVisible)
        return;
    const int place = PlaceIn(fVisible, row);
    beginRemoveRows({}, place, place);
    fVisible.erase(fVisible.begin() + place);
    endRemoveRows();
}

void TListModel::SortRows()
{
    std::ranges::sort(fRows, std::bind_front(&TListModel::IsBefore, this));
}

/// Any change of `fRows` or their visibility as one update, through which the views keep their place.
void TListModel::Rearrange(const std::function<void()>& change)
{
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    // Views may create persistent indexes in answer to the signal above, so they are collected
    // only after it.
    const QModelIndexList watched = persistentIndexList();
    TRowHandles watchedRows;
    // An index knows just a row number, which the change makes stale; a handle finds the same row
    // again.
    for (const QModelIndex& cell : watched)
        watchedRows << VisibleRow(cell.row());

    change();
    fVisible.clear();
    std::ranges::copy_if(fRows, std::back_inserter(fVisible), &TRow::IsVisible);

    // A row now hidden or gone answers -1, which makes its index invalid instead of pointing at a
    // neighbour.
    for (qsizetype i = 0; i < watched.size(); ++i)
        changePersistentIndex(watched[i], index(VisibleIndex(watchedRows[i]), watched[i].column()));
    emit layoutChanged({}, VerticalSortHint);
}
