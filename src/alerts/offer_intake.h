#pragma once

#include "alerts/main_lists.h"
#include "alerts/run_parts.h"
#include "base/bg_worker.h"
#include "feed/feed_sink.h"
#include "platform/plugin_handling.h"

#include <span>

/// An offer that has just been given a row in its live list.
struct TListedOffer
{
    TRowHandle Row;
    /// A copy, which stays good when the row goes. Its `ID` is that of its database row.
    TDataEntry Offer;
    /// The `ID` that it had in the feed.
    int OldID = 0;
    TNewDataEntryFlags Flags;
};

/// Takes accepted offers into the live lists: it drops repeats, records the feed ids and keeps the vehicle limit. The
/// offers of one answer cost one transaction and one update of their list. Lives on the UI thread; the recording runs
/// on a thread and a connection of its own, one answer after the other, and an offer is listed once it is recorded.
/// An offer whose feed id could not be recorded is listed all the same, and its id is recorded with the next
/// transaction that succeeds, which also gives its row the id.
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

signals:
    /// Raised for each listed offer before its row is painted, so whatever is slow or can wait belongs behind a timer.
    void OfferListed(const TListedOffer& listed);
    /// Raised once for the offers that were listed together.
    void ListGrew(TSearchEntryType type);
    void Counted(const TParseCounts& counts);
    /// Offers are being dropped for want of room. While that lasts, it is raised every five minutes.
    void TooMany();
    /// The feed ids could not be recorded. Their offers are listed all the same.
    void WriteFailed(const QString& reason);

private:
    using TBatch = std::vector<TListedOffer>;
    struct TRecorded
    {
        TBatch Offers;
        TStatus Status;
        /// Listed earlier, and now recorded. Their `ID` is that of their database row.
        TBatch LateRecorded;
        /// Listed earlier, and still not recorded.
        TBatch StillUnrecorded;
    };

    bool IsOpen() const { return !fIsClosed && fLists.IsAttached(); }
    void TakeWaiting();
    void RecordInTurn(TBatch offers);
    TRecorded Record(TBatch offers, TBatch unrecorded, bool dropsRepeats);
    TDBHandling& RecorderDB();
    void TakeRecorded(TRecorded recorded);
    void KeepUnrecorded(TBatch unrecorded);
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
    /// Listed, but their feed ids are not yet recorded.
    TBatch fUnrecorded;
    bool fRecordsAgain = false;
    std::optional<std::chrono::milliseconds> fLastTooMany;
    bool fIsClosed = false;

    const QString fDBPath;
    /// Only for the recorder's thread.
    std::unique_ptr<TDBHandling> fRecorderDB;
    // Declared last, so that its thread has ended before what it uses goes.
    TVURBGWorker fRecorder{1};
};
