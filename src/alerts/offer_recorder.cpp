#include "offer_recorder.h"

namespace {

/// Between two tries to record the feed ids that a lock or a full disk kept out, while no offer comes.
constexpr auto RecordAgainPause = 1s;

bool IsAmong(const std::vector<TListedOffer>& offers, const TDataEntry& offer)
{
    return std::ranges::any_of(offers, [&offer](const TListedOffer& listed) {
        return listed.Offer.IntID == offer.IntID && listed.Offer.Type == offer.Type;
    });
}

/// The id of the row that is to hold a listed offer's feed id. A parked row of the same feed id is the watch list's,
/// which nothing done to the live row may change.
TResult<int> RowIDFor(TSeenOffers& seen, const TListedOffer& listed)
{
    if (listed.IsRestored) {
        const TResult<std::optional<int>> recorded =
            seen.RecordedID(listed.Offer.IntID, listed.Offer.Type, listed.Offer.ID, true);
        if (!recorded)
            return recorded.Error();
        if (*recorded)
            return **recorded;
    }
    return seen.AddIntID(listed.Offer.IntID, listed.Offer.Type);
}

} // namespace

TOfferRecorder::TOfferRecorder(const TRunParts& parts, const TMainLists& lists)
    : fParts(parts), fLists(lists), fDBPath(parts.DB.DBPath)
{
}

void TOfferRecorder::RecordNew(TBatch offers, TLister list)
{
    RecordInTurn(std::move(offers), std::move(list));
}

void TOfferRecorder::RecordListed(TBatch listed)
{
    AddUnrecorded(std::move(listed));
    RecordInTurn({}, {});
}

void TOfferRecorder::RecordRestored(TSearchEntryType type)
{
    if (!fLists.IsAttached())
        return;
    TBatch restored;
    for (const TRowHandle& row : fLists.Cars(type).Rows())
        restored.push_back({.Row = row, .Offer = row->CarsData, .IsRestored = true});
    if (!restored.empty())
        RecordListed(std::move(restored));
}

TRowHandles TOfferRecorder::RemoveWhenRecorded(TRowHandles rows, TStoredRow storedRow)
{
    rows.removeIf([&](const TRowHandle& row) {
        if (!IsWaiting(row))
            return false;
        // The id of a restored row counts only once the file has confirmed it.
        fRemovals.push_back({row, row->CarsData, storedRow});
        fRemovals.back().Offer.ID = 0;
        return true;
    });
    return rows;
}

void TOfferRecorder::AfterRecorded(QObject* context, std::function<void()> done)
{
    fRecorder.Run(
        context, [](const std::stop_token&) { return true; },
        [this, context, done = std::move(done)](bool) {
            // The last round of the run may have begun only now.
            if (fIsClosed && (fFlushes || !fRecording.empty()))
                AfterRecorded(context, done);
            else
                done();
        });
}

void TOfferRecorder::Close()
{
    if (fIsClosed.exchange(true))
        return;
    // What waits for its next try goes now, once the rounds under way have given their rows the ids.
    fFlushes = true;
    if (fRecording.empty()) {
        fFlushes = false;
        RecordInTurn({}, {});
    }
}

bool TOfferRecorder::IsWaiting(const TRowHandle& row) const
{
    return row && (row->ID() == 0 ? IsPending(row) : IsPending(row, true));
}

/// Whether a round is to record the feed id of the row, which may be gone; with `restored`, as a restored row.
bool TOfferRecorder::IsPending(const TRowHandle& row, bool restored) const
{
    const auto isOfRow = [&](const TListedOffer& listed) {
        return listed.Row == row && (!restored || listed.IsRestored);
    };
    return std::ranges::any_of(fUnrecorded, isOfRow) ||
           std::ranges::any_of(fRecording, [&](const TBatch& round) { return std::ranges::any_of(round, isOfRow); });
}

/// Also records the feed ids that are still missing, and what became of their rows.
void TOfferRecorder::RecordInTurn(TBatch offers, TLister list)
{
    TLate late;
    for (TListedOffer& listed : std::exchange(fUnrecorded, {}))
        (listed.Row ? late.Listed : late.Gone).push_back(std::move(listed));
    const bool removesRows =
        std::ranges::any_of(fRemovals, [](const TRemoval& removal) { return removal.Offer.ID != 0; });
    if (offers.empty() && late.Listed.empty() && late.Gone.empty() && !removesRows)
        return;
    std::vector<TRemoval> removals = std::exchange(fRemovals, {});

    // Those of the rounds before may come back unrecorded.
    TBatch waiting;
    for (const TBatch& round : fRecording)
        waiting.insert(waiting.end(), round.begin(), round.end());
    TBatch& round = fRecording.emplace_back(late.Listed);
    round.insert(round.end(), late.Gone.begin(), late.Gone.end());
    round.insert(round.end(), offers.begin(), offers.end());

    const auto record = [this, offers = std::move(offers), late = std::move(late), removals = std::move(removals),
                         waiting = std::move(waiting),
                         dropsRepeats = fParts.Properties().EnableDuplicateFilter](const std::stop_token&) mutable {
        return Record(std::move(offers), std::move(late), std::move(removals), waiting, dropsRepeats);
    };
    fRecorder.Run(this, std::move(record),
                  [this, list = std::move(list)](TRound recorded) { TakeRecorded(std::move(recorded), list); });
}

/// Answers the offers that are no repeats, each with the id of its new database row. On the recorder's thread.
TOfferRecorder::TRound TOfferRecorder::Record(TBatch offers, TLate late, std::vector<TRemoval> removals,
                                              const TBatch& waiting, bool dropsRepeats)
{
    // What is recorded once the run ends is saved with the lists, so it may wait out a lock.
    bool waitedOut = fIsClosed;
    TDBHandling* db = &RecorderDB(waitedOut ? WorkerPatience : 0ms);
    const auto isRepeat = [&](const TListedOffer& candidate) {
        return dropsRepeats && (IsAmong(late.Listed, candidate.Offer) || IsAmong(late.Gone, candidate.Offer) ||
                                IsAmong(waiting, candidate.Offer) ||
                                db->Seen.EntryAlreadyExists(candidate.Offer.IntID, candidate.Offer.Type));
    };

    TBatch recorded;
    TBatch lateRecorded;
    std::vector<TRemoval> unresolved;
    const auto recordAll = [&]() -> TStatus {
        recorded.clear();
        lateRecorded.clear();
        unresolved.clear();
        // A row that left its list for the watch list has the row that parking gave it, under its own feed id.
        const auto isRemoved = [&removals](const TListedOffer& listed) {
            return std::ranges::any_of(removals,
                                       [&listed](const TRemoval& removal) { return removal.Row == listed.Row; });
        };
        TDataEntries gone;
        for (const TListedOffer& listed : late.Gone) {
            if (!isRemoved(listed))
                gone << listed.Offer;
        }
        const TResult<TDataEntries> unparked = db->Offers.WithoutParkedFeedIDs(gone);
        if (!unparked)
            return unparked.Error();
        TBatch goneUnparked = late.Gone;
        std::erase_if(goneUnparked, [&](const TListedOffer& listed) {
            return !isRemoved(listed) && std::ranges::none_of(*unparked, [&listed](const TDataEntry& offer) {
                return offer.IntID == listed.Offer.IntID && offer.Type == listed.Offer.Type;
            });
        });

        for (const TBatch* batch : {&late.Listed, &goneUnparked}) {
            for (const TListedOffer& listed : *batch) {
                const TResult<int> id = RowIDFor(db->Seen, listed);
                if (!id)
                    return id.Error();
                lateRecorded.emplace_back(listed).Offer.ID = *id;
            }
        }
        for (TRemoval removal : removals) {
            for (const TListedOffer& listed : lateRecorded) {
                if (removal.Offer.ID == 0 && listed.Row == removal.Row)
                    removal.Offer.ID = listed.Offer.ID;
            }
            if (removal.Offer.ID == 0) {
                unresolved.push_back(std::move(removal));
                continue;
            }
            if (const TWriteResult removed =
                    RemoveStoredRow(db->Offers, removal.Offer, removal.StoredRow, TParkedRows::Spared);
                removed.Failed())
                return removed.Status();
        }
        for (const TListedOffer& candidate : offers) {
            if (isRepeat(candidate))
                continue;
            const TResult<int> id = db->Seen.AddIntID(candidate.Offer.IntID, candidate.Offer.Type);
            if (!id)
                return id.Error();
            recorded.emplace_back(candidate).Offer.ID = *id;
        }
        return {};
    };
    TStatus status = db->Transaction(recordAll);
    if (!status && !waitedOut && fIsClosed) {
        waitedOut = true;
        db = &RecorderDB(WorkerPatience);
        status = db->Transaction(recordAll);
    }
    if (status) {
        return {.Offers = std::move(recorded),
                .Status = status,
                .LateRecorded = std::move(lateRecorded),
                .Removals = std::move(unresolved)};
    }

    // A full disk or a lock must not cost the dealer a car.
    std::erase_if(offers, isRepeat);
    for (TListedOffer& candidate : offers)
        candidate.Offer.ID = 0;
    TBatch unrecorded = std::move(late.Listed);
    std::ranges::move(late.Gone, std::back_inserter(unrecorded));
    return {.Offers = std::move(offers),
            .Status = status,
            .StillUnrecorded = std::move(unrecorded),
            .Removals = std::move(removals),
            .WaitedOut = waitedOut};
}

/// A connection that failed to open is opened anew, as a lock may have been in the way.
TDBHandling& TOfferRecorder::RecorderDB(std::chrono::milliseconds patience)
{
    if (!fRecorderDB || !fRecorderDB->OpenStatus())
        fRecorderDB = std::make_unique<TDBHandling>(fDBPath, fParts.Clock, patience, TLiteDB::TOpenMode::Existing);
    else
        fRecorderDB->DB.SetPatience(patience);
    return *fRecorderDB;
}

void TOfferRecorder::TakeRecorded(TRound round, const TLister& list)
{
    // The recorder answers in turn.
    fRecording.pop_front();
    if (!fLists.IsAttached()) {
        // Without the lists there is nothing to save what waits with.
        fFlushes = false;
        return;
    }
    std::ranges::move(round.Removals, std::back_inserter(fRemovals));
    for (const TListedOffer& listed : round.LateRecorded) {
        if (listed.Row && listed.Row->ID() != listed.Offer.ID) {
            fLists.Cars(listed.Offer.Type).UpdateOffer(listed.Row, [id = listed.Offer.ID](TDataEntry& offer) {
                offer.ID = id;
            });
        }
        for (TRemoval& removal : fRemovals) {
            if (removal.Row == listed.Row && removal.Offer.ID == 0)
                removal.Offer.ID = listed.Offer.ID;
        }
    }

    TBatch& offers = round.Offers;
    if (!offers.empty() && list)
        list(offers);
    if (!round.Status) {
        AddUnrecorded(std::move(round.StillUnrecorded));
        std::ranges::move(offers, std::back_inserter(fUnrecorded));
    }
    // A removal whose row no round is to record any more has nothing to wait for.
    std::erase_if(fRemovals,
                  [this](const TRemoval& removal) { return removal.Offer.ID == 0 && !IsPending(removal.Row); });

    if (fIsClosed) {
        // Nothing is tried again after the last round.
        if (fFlushes && fRecording.empty()) {
            fFlushes = false;
            // A round that waited out a lock in vain tells that waiting again is no use.
            if (!round.WaitedOut)
                RecordInTurn({}, {});
        }
        return;
    }
    if (round.Status) {
        emit Written();
        fUnrecordedSince.reset();
        if (!fUnrecorded.empty() || !fRecording.empty())
            fUnrecordedSince = fParts.Clock.Ticks();
        RecordInTurn({}, {});
        return;
    }
    if (fParts.Clock.Ticks() - *fUnrecordedSince >= UIPatience)
        emit WriteFailed(round.Status.Error());
    RecordAgainLater();
}

void TOfferRecorder::AddUnrecorded(TBatch unrecorded)
{
    if (!fUnrecordedSince)
        fUnrecordedSince = fParts.Clock.Ticks();
    std::ranges::move(unrecorded, std::back_inserter(fUnrecorded));
}

/// The feed ids go with the next offers to be recorded, or else with a try of their own.
void TOfferRecorder::RecordAgainLater()
{
    if (fRecordsAgain)
        return;
    fRecordsAgain = true;
    fParts.Clock.After(RecordAgainPause, this, [this] {
        fRecordsAgain = false;
        if (!fIsClosed && fLists.IsAttached())
            RecordInTurn({}, {});
    });
}
