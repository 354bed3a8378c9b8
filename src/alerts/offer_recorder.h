#pragma once

#include "alerts/main_lists.h"
#include "alerts/run_parts.h"
#include "alerts/vehicle_removal.h"
#include "base/bg_worker.h"
#include "base/result.h"
#include "feed/feed_sink.h"

#include <atomic>
#include <deque>
#include <span>

/// An offer that has just been given a row in its live list.
struct TListedOffer
{
    TRowHandle Row;
    /// A copy, which stays good when the row goes. Its `ID` is that of its database row, or 0 while its feed id waits
    /// to be recorded.
    TDataEntry Offer;
    /// The `ID` that it had in the feed.
    int OldID = 0;
    TNewDataEntryFlags Flags;
    /// Restored from a saved list, whose ids may be those of another file: it takes the id that the file has for its
    /// feed id, its own where that holds it, and only a feed id that the file lacks is recorded.
    bool IsRestored = false;
};

/// Owns what waits to be recorded: the feed ids of the offers, and what the database is to make of their rows when
/// these are deleted before their ids are recorded. It records on a thread and a connection of its own, one round after
/// the other, and waits for no lock while the run lasts; what a lock or a full disk kept out goes with the next round,
/// or with a round of its own a second later, and gives its row the id. At the end of the run what waits is recorded
/// once more, waiting out a lock as long as a worker would. A row that still has no id then keeps the id 0 in the
/// saved list. The next start has every restored row take the id that the file has for its feed id before the feed
/// begins, and records those that the file lacks. Lives on the UI thread.
class TOfferRecorder final : public QObject
{
    Q_OBJECT

public:
    using TBatch = std::vector<TListedOffer>;
    /// Lists the offers of a round, giving each its `Row`.
    using TLister = std::function<void(std::span<TListedOffer>)>;

    TOfferRecorder(const TRunParts& parts, const TMainLists& lists);

    /// Records the feed ids of new offers that are no repeats, which only the file can tell, and then hands them to
    /// `list`. Those that could not be recorded have the `ID` 0, and wait.
    void RecordNew(TBatch offers, TLister list);
    /// Records the feed ids of offers that are listed already, with the `ID` 0.
    void RecordListed(TBatch listed);
    /// Gives the rows of a restored live list the ids that the file has for their feed ids, and records those that it
    /// lacks. A list saved before a restore of the file, or before a kill, may hold ids that the file does not.
    void RecordRestored(TSearchEntryType type);

    /// Takes over what the database is to make of rows that leave their live list while their feed ids wait: it
    /// happens when they are recorded. Answers the other rows.
    TRowHandles RemoveWhenRecorded(TRowHandles rows, TStoredRow storedRow);

    /// Calls `done` once the rounds that are being recorded are answered, and after the end of the run once what waited
    /// is recorded too, unless `context` is gone by then.
    void AfterRecorded(QObject* context, std::function<void()> done);

    /// The end of the run: what waits is recorded once more, and nothing is tried again after that.
    void Close();

signals:
    /// Feed ids have waited as long as the window would wait for a lock, and still could not be recorded. Their offers
    /// are listed all the same.
    void WriteFailed(const TError& failure);
    /// A round of feed ids got through, which ends a failure.
    void Written();

private:
    /// The removal of a row that left its list before its feed id was recorded. `Offer.ID` is 0 until it is.
    struct TRemoval
    {
        TRowHandle Row;
        TDataEntry Offer;
        TStoredRow StoredRow;
    };
    /// Listed earlier, while their feed ids wait: those whose rows are still there, and the others.
    struct TLate
    {
        TBatch Listed;
        TBatch Gone;
    };
    struct TRound
    {
        TBatch Offers;
        TStatus Status;
        /// Listed earlier, and now recorded. Their `ID` is that of their database row.
        TBatch LateRecorded;
        /// Listed earlier, and still not recorded.
        TBatch StillUnrecorded;
        /// Whose rows are not yet recorded.
        std::vector<TRemoval> Removals;
        /// Whether it waited for a lock as long as a worker would.
        bool WaitedOut = false;
    };

    bool IsWaiting(const TRowHandle& row) const;
    bool IsPending(const TRowHandle& row, bool restored = false) const;
    void RecordInTurn(TBatch offers, TLister list);
    TRound Record(TBatch offers, TLate late, std::vector<TRemoval> removals, const TBatch& waiting, bool dropsRepeats);
    /// While the run lasts, what waits is tried again soon, and an offer must not wait behind it.
    TDBHandling& RecorderDB(std::chrono::milliseconds patience);
    void TakeRecorded(TRound round, const TLister& list);
    void AddUnrecorded(TBatch unrecorded);
    void RecordAgainLater();

    const TRunParts& fParts;
    const TMainLists& fLists;

    /// Listed, but their feed ids are not yet recorded, nor being recorded.
    TBatch fUnrecorded;
    /// The offers of each round that the recorder has yet to answer, oldest first.
    std::deque<TBatch> fRecording;
    std::vector<TRemoval> fRemovals;
    /// Since when feed ids have waited in vain.
    std::optional<std::chrono::milliseconds> fUnrecordedSince;
    bool fRecordsAgain = false;
    /// The last round of the run waits for the rounds before it to be answered.
    bool fFlushes = false;
    /// Also for the recorder's thread: what it records from then on may wait out a lock.
    std::atomic_bool fIsClosed = false;

    const QString fDBPath;
    /// Only for the recorder's thread.
    std::unique_ptr<TDBHandling> fRecorderDB;
    // Declared last, so that its thread has ended before what it uses goes.
    TVURBGWorker fRecorder{1};
};
