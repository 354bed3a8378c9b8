#pragma once

#include "base/bg_worker.h"
#include "base/clock.h"
#include "resultlist/columns.h"
#include "resultlist/list_filter.h"

#include <QAbstractTableModel>
#include <QHash>

/// All rows of a list in order, of which Qt's views see the visible ones. Lives on the UI thread.
///
/// Rows are ordered by their sort key and then by a rank that no two share, so a row's place is a binary search and
/// adding one renumbers nothing. After the table's columns comes one more, which is the whole card.
class TListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    TListModel(const TListSetup& setup, IClock& clock, TVURDataList* owner);

    TRowHandle Add(TVURDataEntry entry, bool atTop, int vehicleId = 0);
    /// One update that sorts nothing anew.
    TRowHandles AddAtTop(const QList<TFeedOffer>& offers);

    /// Adds a row for each offer or search, which becomes that row's `member`, as one update.
    template <class TValue>
    void Add(const QList<TValue>& values, TValue TVURDataEntry::*member, bool atTop)
    {
        Rearrange([&] {
            for (const TValue& value : values) {
                TVURDataEntry entry;
                entry.*member = value;
                fRows.push_back(MakeRow(std::move(entry), atTop));
            }
            SortRows();
        });
    }

    /// Changes a row, which then takes the place that sorting and filter give it. `change` must leave the list alone.
    bool Change(const TRowHandle& handle, const std::function<void(TVURDataEntry&)>& change);
    /// Answers how many of the rows were still there.
    qsizetype Remove(const TRowHandles& handles);

    void SetFilter(const TListFilter& filter);
    const TListFilter& Filter() const { return fFilter; }
    QHash<int, QString>& VehicleHash() { return fVehicleHash; }

    int Count() const { return static_cast<int>(fRows.size()); }
    TRowHandles Rows() const;
    /// A row's place among all rows; -1 when it is gone.
    int NodeIndex(const TRowHandle& handle) const;
    /// A row's place among the visible rows; -1 when it is hidden or gone.
    int VisibleIndex(const TRowHandle& handle) const;
    /// Empty beyond the visible rows.
    TRowHandle VisibleRow(int index) const;

    TRowHandles FindByID(int id) const { return InListOrder(fByID.values(id)); }
    TRowHandles FindByIntID(const QString& id) const { return InListOrder(fByIntID.values(id.toLower())); }
    TRowHandles FindBySrcID(const QString& id) const { return InListOrder(fBySrcID.values(id.toLower())); }

    std::span<const TColumn> Columns() const { return fColumns; }
    int CardColumn() const { return static_cast<int>(fColumns.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    /// Rows with equal keys keep their order. Without such a column all rows stay where they are.
    void sort(int column, Qt::SortOrder order) override;

private:
    struct TRow : TVURDataEntry
    {
        TSortKey Key;
        qint64 Rank = 0;
        bool IsVisible = true;
        int VehicleID = 0;
        QString SrcID;
    };
    using TRowPointer = std::shared_ptr<TRow>;
    using TRows = std::vector<TRowPointer>;

    TRowPointer Resolve(const TRowHandle& handle) const;
    TRowPointer MakeRow(TVURDataEntry entry, bool atTop, int vehicleId = 0);
    TSortKey KeyOf(const TRow& row) const;
    bool IsBefore(const TRowPointer& left, const TRowPointer& right) const;
    int PlaceIn(const TRows& rows, const TRowPointer& row) const;
    TRowHandles InListOrder(QList<TRowPointer> rows) const;

    void Index(const TRowPointer& row);
    void Unindex(const TRowPointer& row);
    void Forget(const TRowPointer& row);
    void Discard(QByteArrayList pictures);
    void PutIn(const TRowPointer& row);
    void TakeOut(const TRowPointer& row);
    void SortRows();
    void Rearrange(const std::function<void()>& change);

    const std::span<const TColumn> fColumns;
    IClock& fClock;
    TVURDataList* const fOwner;

    TRows fRows;
    TRows fVisible;
    QMultiHash<int, TRowPointer> fByID;
    QMultiHash<QString, TRowPointer> fByIntID;
    QMultiHash<QString, TRowPointer> fBySrcID;
    QHash<int, QString> fVehicleHash;

    TListFilter fFilter;
    const TColumn* fSortColumn = nullptr;
    Qt::SortOrder fSortOrder = Qt::AscendingOrder;
    qint64 fFirstRank = 0;
    qint64 fLastRank = 0;
    quint64 fLastPictureKey = 0;
    /// Started by the first large deletion.
    std::optional<TVURBGWorker> fDiscarder;
};
