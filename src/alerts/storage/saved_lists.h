#pragma once

#include "alerts/main_lists.h"
#include "alerts/run_parts.h"
#include "base/bg_worker.h"

class TDBMaintenance;
class TOfferPictures;
class TVURFileCache;

/// Carries the live lists and the watch lists from one run to the next. Lives on the UI thread, and reads and writes on
/// another.
class TSavedLists final : public QObject
{
    Q_OBJECT

public:
    using TDone = std::function<void(const TStatus&)>;

    TSavedLists(const TRunParts& parts, const TMainLists& lists, TDBMaintenance& maintenance, TVURFileCache& cache,
                TOfferPictures& pictures);

    // Both fill a list and then call `done`; its pictures follow by themselves. Once `context` is gone, or after
    // `DoClose`, neither happens. Several may be asked for at once.

    /// Fills a live list from its file, which is then deleted unless auto-save is on. An error says that the file was
    /// no saved list; the program can go on without it.
    void RestoreVehicles(TSearchEntryType type, QObject* context, TDone done);
    /// A watch list that cannot be read is read again a second later, and so on, until it is.
    void RestoreParking(TSearchEntryType type, QObject* context, TDone done);

    /// Writes the live lists as they are now, all or none. A list that is not yet restored keeps its file. Unless it is
    /// an `autoSave`, the pictures go to the cache.
    void SaveVehicles(bool autoSave, QObject* context, TDone done);

    /// Restores nothing from now on.
    void DoClose() { fIsClosed = true; }

private:
    bool IsOpen() const { return !fIsClosed && fLists.IsAttached(); }
    QString FileOf(TSearchEntryType type) const;
    void Adopt(TSearchEntryType type, const TRestoredList& restored);

    const TRunParts& fParts;
    const TMainLists& fLists;
    TDBMaintenance& fMaintenance;
    TVURFileCache& fCache;
    TOfferPictures& fPictures;

    TPerCategory<bool> fIsRestored{};
    bool fIsClosed = false;
    TVURBGWorker fWorker{1};
};
