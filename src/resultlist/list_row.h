#pragma once

#include "model/data_entry.h"
#include "model/search_entry.h"

#include <QJsonObject>
#include <QMetaType>

#include <memory>

class TVURDataList;

/// One row of a result list. Only its list changes it.
struct TVURDataEntry
{
    /// The offer; empty in a list of saved searches.
    TDataEntry CarsData;
    /// The saved search; empty in a list of offers.
    TSearchEntry SearchesData;

    TVURDataList* DataList = nullptr;
    /// Marks that start as "has an old price" and "is deleted", and follow when these change.
    bool CostsChanged = false;
    bool EntryDeleted = false;
    /// An open saved search shows its criteria; an open offer stays in view while rows arrive above it.
    bool IsOpen = false;
    /// Names the offer's present picture within its list.
    quint64 PictureKey = 0;

    /// The database row id of the offer or the search.
    int ID() const { return CarsData.ID != 0 ? CarsData.ID : SearchesData.ID; }

    /// The row with the full form of its offer, for a look at what a list holds.
    QJsonObject ToJson() const;
};

/// An offer on its way from the feed into a list, with the vehicle id that it had there.
struct TFeedOffer
{
    TDataEntry Offer;
    int OldID = 0;
};

/// Names a row for as long as it is in its list, and is empty from then on. It is what to keep across a dialog, a
/// download or a call. Any thread may carry one; only the UI thread may look at the row.
class TRowHandle
{
public:
    TRowHandle() = default;

    explicit operator bool() const { return !fRow.expired(); }

    /// The row, or null when it is gone. Good until the list next changes.
    const TVURDataEntry* Get() const { return fRow.lock().get(); }
    const TVURDataEntry* operator->() const { return Get(); }
    const TVURDataEntry& operator*() const { return *Get(); }

    /// Two handles of one row stay equal after it is gone, and never equal that of another row.
    bool operator==(const TRowHandle& other) const
    {
        return !fRow.owner_before(other.fRow) && !other.fRow.owner_before(fRow);
    }

private:
    friend class TListModel;

    explicit TRowHandle(std::weak_ptr<TVURDataEntry> row) : fRow(std::move(row)) {}

    std::weak_ptr<TVURDataEntry> fRow;
};

using TRowHandles = QList<TRowHandle>;

Q_DECLARE_METATYPE(TRowHandle)
