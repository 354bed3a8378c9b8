#pragma once

#include "alerts/offer_recorder.h"
#include "platform/plugin_handling.h"

/// Takes accepted offers into the live lists: it drops repeats, has the feed ids recorded and keeps the vehicle limit.
/// The offers of one answer cost one round of the recorder and one update of their list. Without the duplicate filter
/// an offer is listed at once and its feed id recorded behind; with it, the recorder first tells the repeats, which
/// only the file knows, and an offer is listed once it is recorded. Lives on the UI thread.
class TOfferIntake final : public QObject, public IFeedSink
{
    Q_OBJECT

public:
    TOfferIntake(const TRunParts& parts, const TMainLists& lists, const TVURPluginHandling& plugins,
                 TOfferRecorder& recorder);

    /// The offer waits for the rest of its answer: until `CountNotify`, or else the next turn of the event loop.
    void NewDataEntry(const TDataEntry& offer, const TNewDataEntryFlags& flags) override;
    void CountNotify(const TParseCounts& counts) override;
    void ForceNewKeys() override;

    /// Takes no further offers. Those already being recorded still join their lists, quietly, so that they are saved.
    void DoClose();

    /// Calls `done` once the offers that are being recorded are listed, unless `context` is gone by then.
    void AfterRecorded(QObject* context, std::function<void()> done) { fRecorder.AfterRecorded(context, done); }

signals:
    /// Raised for each listed offer before its row is painted, so whatever is slow or can wait belongs behind a timer.
    void OfferListed(const TListedOffer& listed);
    /// Raised once for the offers that were listed together.
    void ListGrew(TSearchEntryType type);
    void Counted(const TParseCounts& counts);
    /// Offers are being dropped for want of room. While that lasts, it is raised every five minutes.
    void TooMany();

private:
    using TBatch = TOfferRecorder::TBatch;

    bool IsOpen() const { return !fIsClosed && fLists.IsAttached(); }
    void TakeWaiting();
    void ListRecorded(std::span<TListedOffer> offers);
    void ListNew(std::span<TListedOffer> offers);
    void ListWithinLimit(std::span<TListedOffer> offers);
    void ListQuietly(std::span<TListedOffer> offers);
    void List(std::span<TListedOffer> offers);
    size_t Room() const;
    void AddToList(std::span<TListedOffer> offers);
    void NoticeLimit();

    const TRunParts& fParts;
    const TMainLists& fLists;
    const TVURPluginHandling& fPlugins;
    TOfferRecorder& fRecorder;
    /// All of one category.
    TBatch fWaiting;
    std::optional<std::chrono::milliseconds> fLastTooMany;
    bool fIsClosed = false;
};
