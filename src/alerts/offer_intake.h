#pragma once

#include "alerts/main_lists.h"
#include "alerts/run_parts.h"
#include "alerts/vehicle_removal.h"
#include "base/bg_worker.h"
#include "feed/feed_sink.h"
#include "platform/plugin_handling.h"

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
};

/// Takes accepted offers into the live lists: it drops repeats, records the feed ids and keeps the vehicle limit. The
/// offers of one answer cost one transaction and one update of their list. Lives on the UI thread; the recording runs
/// on a thread and a connection of its own, one answer after the other, and waits for no lock while the run lasts, so
/// that no lock holds an offer back. Without the duplicate filter an offer is listed at once and its feed id recorded
/// behind; with it, the recorder first tells the repeats, which only the file knows, and an offer is listed once it is
/// recorded. A feed id that could not be recorded is tried again until it is, and gives its row the id; what was done
/// to the row meanwhile reaches the database with it.
class TOfferIntake final : public QObject, public IFeedSink
{
    Q_OBJECT

public:
    TOfferIntake(const TRunParts& parts, const TMainLists& lists, const TVURPluginHandling& plugins);

    /// The offer waits for the rest of its answer: until `CountNotify`, or else the next turn of the event loop.
    void NewDataEntry(const TDataEntry& offer, const TNewDataEntryFlags& flags) override;
    void CountNotify(const TParseCounts& counts) override;
    void ForceNewKeys() override;

    /// Takes no further offers. Those already being recorded still join their lists, quietly, so that they are saved.
    void DoClose() { fIsClosed = true; }

    /// Calls `done` once the offers that are being recorded are listed, unless `context` is gone by then.
    void AfterRecorded(QObject* context, std::function<void()> done);

    /// Takes over what the database is to make of rows that leave their live list while their feed ids wait to be
    /// recorded: it happens when they are. Answers the other rows.
    TRowHandles RemoveWhenRecorded(TRowHandles rows, TStoredRow storedRow);

signals:
    /// Raised for each listed offer before its row is painted, so whatever is slow or can wait belongs behind a timer.
    void OfferListed(const TListedOffer& listed);
    /// Raised once for the offers that were listed together.
    void ListGrew(TSearchEntryType type);
    void Counted(const TParseCounts& counts);
    /// Offers are being dropped for want of room. While that lasts, it is raised every five minutes.
    void TooMany();
    /// Feed ids have waited as long as the window would wait for a lock, and still could not be recorded. Their offers
    /// are listed all the same.
    void WriteFailed(const QString& reason);

private:
    using TBatch = std::vector<TListedOffer>;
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
    struct TRecorded
    {
        TBatch Offers;
        TStatus Status;
        /// Listed earlier, and now recorded. Their `ID` is that of their database row.
        TBatch LateRecorded;
        /// Listed earlier, and still not recorded.
        TBatch StillUnrecorded;
        std::vector<TRemoval> StillRemoving;
    };

    bool IsOpen() const { return !fIsClosed && fLists.IsAttached(); }
    void TakeWaiting();
    void RecordInTurn(TBatch offers);
    TRecorded Record(TBatch offers, TLate late, std::vector<TRemoval> removals, const TBatch& waiting,
                     bool dropsRepeats);
    TDBHandling& RecorderDB();
    void TakeRecorded(TRecorded recorded);
    bool IsWaiting(const TRowHandle& row) const;
    void AddUnrecorded(TBatch unrecorded);
    void RecordAgainLater();
    void ListNew(std::span<TListedOffer> offers);
    void ListWithinLimit(std::span<TListedOffer> offers);
    void ListQuietly(std::span<TListedOffer> offers);
    void List(std::span<TListedOffer> offers);
    size_t Room() const;
    TRowHandles AddToList(std::span<const TListedOffer> offers);
    void NoticeLimit();

    const TRunParts& fParts;
    const TMainLists& fLists;
    const TVURPluginHandling& fPlugins;

    /// All of one category.
    TBatch fWaiting;
    /// Listed, but their feed ids are not yet recorded, nor being recorded.
    TBatch fUnrecorded;
    /// The offers of each round that the recorder has yet to answer, oldest first.
    std::deque<TBatch> fRecording;
    std::vector<TRemoval> fRemovals;
    /// Since when feed ids have waited in vain.
    std::optional<std::chrono::milliseconds> fUnrecordedSince;
    bool fRecordsAgain = false;
    std::optional<std::chrono::milliseconds> fLastTooMany;
    /// Also for the recorder: what it records from then on is saved with the lists, so it may wait out a lock.
    std::atomic_bool fIsClosed = false;

    const QString fDBPath;
    /// Only for the recorder's thread.
    std::unique_ptr<TDBHandling> fRecorderDB;
    // Declared last, so that its thread has ended before what it uses goes.
    TVURBGWorker fRecorder{1};
};
