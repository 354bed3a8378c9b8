#pragma once

#include "base/result.h"
#include "model/data_entry.h"

#include <functional>

// The file that carries a result list over a restart. All of this works on plain copies and belongs on a worker
// thread; the UI thread only takes a `TVURDataList::Snapshot` or adopts the offers with `AddDataEntries`.

/// The rows of a list from top to bottom, hidden ones included.
struct TListSnapshot
{
    struct TRow
    {
        TDataEntry Offer;
        bool IsVisible = true;
    };

    QList<TRow> Rows;
    int RowHeight = 0;
};

/// What a list file gave back.
struct TRestoredList
{
    TDataEntries Offers;
    /// How many of the rows that the file announces could not be read.
    qint64 LostRows = 0;
};

/// Sees each offer before it is written, to put its picture away: the file holds none.
using TOnSaveItem = std::function<void(const TDataEntry&)>;
/// Sees each restored offer, to give it its picture back.
using TOnLoadItem = std::function<void(TDataEntry&)>;

/// Replaces the file as a whole. Auction offers cannot be saved.
TStatus SaveListToFile(const QString& path, const TListSnapshot& list, const TOnSaveItem& onSaveItem = {});

/// Reads every intact row as an offer of the given category. Fails only when the file is no saved list at all.
TResult<TRestoredList> LoadListFromFile(const QString& path, TSearchEntryType type, const TOnLoadItem& onLoadItem = {});

/// A list and the file it goes to.
struct TListFile
{
    QString Path;
    TListSnapshot List;

    QString NewPath() const { return Path + ".new"; }
};

/// Replaces the files as a whole, all or none: the old files stay as they are until all the new ones are complete.
/// Lists longer than `mostRowsWithPictures` put no picture away. Cut off between its renames, it is finished by
/// `FinishSave`.
TStatus SaveListFiles(const QList<TListFile>& files, const TOnSaveItem& onSaveItem, qsizetype mostRowsWithPictures);

/// Puts the complete new file of a save that was cut off in place of the old one, as the save would have, and removes a
/// damaged one. Only the one process that saves the lists may call it.
void FinishSave(const TListFile& file, TSearchEntryType type);
