#pragma once

#include "alerts/main_lists.h"
#include "alerts/run_parts.h"
#include "base/bg_worker.h"
#include "base/result.h"
#include "watchlist/dialogs/comment_dialog.h"
#include "watchlist/parking_filter.h"

class TOfferPictures;
class TVURFileCache;

/// How a way to park minds the setting `MaxCarsParking`.
enum class TParkLimit {
    Ignored,
    /// The watch lists must be below it before.
    Before,
    /// They must still be below it afterwards.
    After,
};

/// What the ways to park differ in.
struct TParkOptions
{
    TParkLimit Limit = TParkLimit::Ignored;
    bool CachesPicture = true;
    /// For offers whose `ID` is not their row in the database.
    bool NeedsNewRow = false;
    /// Whether a row stays in its list, marked as parked, instead of leaving it.
    bool KeepsRow = false;
};

/// Puts offers on the watch lists and keeps the dealer's notes on them. Nothing shows as done unless it is stored.
/// Lives on the UI thread.
class TVehicleParking final : public QObject
{
    Q_OBJECT

public:
    TVehicleParking(const TRunParts& parts, const TMainLists& lists, TVURFileCache& cache, TOfferPictures& pictures);

    /// Parks rows of one list, all or none, in one update of both lists. When it is none, the dealer is told why.
    bool Park(const TRowHandles& rows, const TParkOptions& options);

    /// Loads and parks the car whose address another process has handed over. A payload or page that is of no use
    /// is passed over in silence.
    void ParkIPCEntry(const QByteArray& payload);

    /// Stores the notes of a watch list's row, and then shows them.
    TStatus SetNotes(const TRowHandle& row, const TOfferNotes& notes);

    /// Loads no handed-over car from now on.
    void Stop();

    TParkingFilterHandling Filter;

signals:
    void WriteFailed(const TError& failure);

private:
    bool HasRoom(qsizetype count, TParkLimit limit) const;
    std::optional<TDataEntries> NotYetParked(TDataEntries offers);
    bool ParkOffers(TDataEntries offers, const TParkOptions& options);
    TStatus Store(TDataEntries& offers);
    void KeepPictures(const TDataEntries& offers, const TVURDataList& list);

    const TRunParts& fParts;
    const TMainLists& fLists;
    TVURFileCache& fCache;
    TOfferPictures& fPictures;
    bool fIsStopped = false;
    TVURBGWorker fHandOvers{2};
};
