#include "offer_intake.h"

namespace {

constexpr auto TooManyPause = 5min;
/// Between two tries to record the feed ids that a lock or a full disk kept out, while no offer comes.
constexpr auto RecordAgainPause = 1s;

bool IsAmong(const std::vector<TListedOffer>& offers, const TDataEntry& offer)
{
    return std::ranges::any_of(offers, [&offer](const TListedOffer& listed) {
        return listed.Offer.IntID == offer.IntID && listed.Offer.Type == offer.Type;
    });
}

/// A marketplace's own search page sometimes arrives dressed as an offer.
bool IsSearchPage(const TListedOffer& candidate)
{
    return candidate.Offer.CarLabel.contains(u"Fahrzeugsuche");
}

/// What the plug-ins are told of a car. The item points into this object.
class TPluginEntry
{
public:
    TPluginEntry(const TDataEntry& offer, std::chrono::milliseconds ticks)
        : fLabel(offer.CarLabel.toUtf8()),
          fURL(offer.GetURL().toUtf8()),
          fPhone(offer.Marketplace == mpMobile ? offer.Telephone.value(0).toUtf8() : QByteArray()),
          fItem{offer.Marketplace, ticks.count(), fLabel.constData(),
                fURL.constData(),  offer.Price(), fPhone.constData()}
    {
    }
    Q_DISABLE_COPY_MOVE(TPluginEntry)

    const IVURItem& Item() const { return fItem; }

private:
    const QByteArray fLabel;
    const QByteArray fURL;
    const QByteArray fPhone;
    const IVURItem fItem;
};

} // namespace

TOfferIntake::TOfferIntake(const TRunParts& parts, const TMainLists& lists, const TVURPluginHandling& plugins)
    : fParts(parts), fLists(lists), fPlugins(plugins), fDBPath(parts.DB.DBPath)
{
}

void TOfferIntake::NewDataEntry(const TDataEntry& offer, const TNewDataEntryFlags& flags)
{
    if (!IsVehicleCategory(offer.Type))
        return;
    if (!fWaiting.empty() && fWaiting.front().Offer.Type != offer.Type)
        TakeWaiting();
    if (fWaiting.empty())
        QMetaObject::invokeMethod(this, &TOfferIntake::TakeWaiting, Qt::QueuedConnection);
    fWaiting.push_back({.Offer = offer, .OldID = offer.ID, .Flags = flags});
}

void TOfferIntake::CountNotify(const TParseCounts& counts)
{
    TakeWaiting();
    if (IsOpen())
        emit Counted(counts);
}

void TOfferIntake::ForceNewKeys()
{
    fParts.Account.ForceNewKeys();
}

void TOfferIntake::AfterRecorded(QObject* context, std::function<void()> done)
{
    fRecorder.Run(
        context, [](const std::stop_token&) { return true; }, [done = std::move(done)](bool) { done(); });
}

TRowHandles TOfferIntake::RemoveWhenRecorded(TRowHandles rows, TStoredRow storedRow)
{
    rows.removeIf([&](const TRowHandle& row) {
        if (!IsWaiting(row))
            return false;
        fRemovals.push_back({row, row->CarsData, storedRow});
        return true;
    });
    return rows;
}

bool TOfferIntake::IsWaiting(const TRowHandle& row) const
{
    const auto isOfRow = [&row](const TListedOffer& listed) { return listed.Row == row; };
    return row && row->ID() == 0 &&
           (std::ranges::any_of(fUnrecorded, isOfRow) ||
            std::ranges::any_of(fRecording, [&](const TBatch& round) { return std::ranges::any_of(round, isOfRow); }));
}

void TOfferIntake::TakeWaiting()
{
    TBatch offers = std::exchange(fWaiting, {});
    if (offers.empty() || !IsOpen())
        return;
    if (fParts.Properties().EnableDuplicateFilter) {
        RecordInTurn(std::move(offers));
        return;
    }
    for (TListedOffer& offer : offers)
        offer.Offer.ID = 0;
    ListNew(offers);
    AddUnrecorded(std::move(offers));
    RecordInTurn({});
}

/// Also records the feed ids that are still missing, and what became of their rows.
void TOfferIntake::RecordInTurn(TBatch offers)
{
    TLate late;
    for (TListedOffer& listed : std::exchange(fUnrecorded, {}))
        (listed.Row ? late.Listed : late.Gone).push_back(std::move(listed));
    std::vector<TRemoval> removals;
    std::erase_if(fRemovals, [&removals](TRemoval& removal) {
        if (removal.Offer.ID == 0)
            return false;
        removals.push_back(std::move(removal));
        return true;
    });
    if (offers.empty() && late.Listed.empty() && late.Gone.empty() && removals.empty())
        return;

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
    fRecorder.Run(this, std::move(record), std::bind_front(&TOfferIntake::TakeRecorded, this));
}

/// Answers the offers that are no repeats, each with the id of its new database row. On the recorder's thread.
TOfferIntake::TRecorded TOfferIntake::Record(TBatch offers, TLate late, std::vector<TRemoval> removals,
                                             const TBatch& waiting, bool dropsRepeats)
{
    TDBHandling& db = RecorderDB();
    const auto isRepeat = [&](const TListedOffer& candidate) {
        return dropsRepeats && (IsAmong(late.Listed, candidate.Offer) || IsAmong(late.Gone, candidate.Offer) ||
                                IsAmong(waiting, candidate.Offer) ||
                                db.Seen.EntryAlreadyExists(candidate.Offer.IntID, candidate.Offer.Type));
    };

    TBatch recorded;
    TBatch lateRecorded;
    const auto recordAll = [&]() -> TStatus {
        recorded.clear();
        lateRecorded.clear();
        for (const TRemoval& removal : removals) {
            if (const TWriteResult removed = RemoveStoredRow(db.Offers, removal.Offer, removal.StoredRow);
                removed.Failed())
                return removed.Status();
        }
        // Parking gave the vehicle a row of its own, as it would have taken over this one.
        TDataEntries gone;
        for (const TListedOffer& listed : late.Gone)
            gone << listed.Offer;
        const TResult<TDataEntries> unparked = db.Offers.WithoutParked(gone);
        if (!unparked)
            return unparked.Error();
        const auto wasParked = [&unparked](const TListedOffer& listed) {
            return std::ranges::none_of(*unparked, [&listed](const TDataEntry& offer) {
                return offer.IntID == listed.Offer.IntID && offer.Marketplace == listed.Offer.Marketplace;
            });
        };
        std::erase_if(late.Gone, wasParked);

        for (TBatch* batch : {&late.Listed, &late.Gone}) {
            for (const TListedOffer& listed : *batch) {
                const TResult<int> id = db.Seen.AddIntID(listed.Offer.IntID, listed.Offer.Type);
                if (!id)
                    return id.Error();
                lateRecorded.emplace_back(listed).Offer.ID = *id;
            }
        }
        for (const TListedOffer& candidate : offers) {
            if (isRepeat(candidate))
                continue;
            const TResult<int> id = db.Seen.AddIntID(candidate.Offer.IntID, candidate.Offer.Type);
            if (!id)
                return id.Error();
            recorded.emplace_back(candidate).Offer.ID = *id;
        }
        return {};
    };
    TStatus status = db.Transaction(recordAll);
    if (!status && fIsClosed) {
        db.DB.SetPatience(WorkerPatience);
        status = db.Transaction(recordAll);
    }
    if (status)
        return {.Offers = std::move(recorded), .Status = status, .LateRecorded = std::move(lateRecorded)};

    // A full disk or a lock must not cost the dealer a car.
    std::erase_if(offers, isRepeat);
    for (TListedOffer& candidate : offers)
        candidate.Offer.ID = 0;
    TBatch unrecorded = std::move(late.Listed);
    std::ranges::move(late.Gone, std::back_inserter(unrecorded));
    return {.Offers = std::move(offers),
            .Status = status,
            .StillUnrecorded = std::move(unrecorded),
            .StillRemoving = std::move(removals)};
}

/// A connection that failed to open is opened anew, as a lock may have been in the way.
TDBHandling& TOfferIntake::RecorderDB()
{
    if (!fRecorderDB || !fRecorderDB->OpenStatus()) {
        // What waits is tried again soon, and an offer must not wait behind it.
        fRecorderDB = std::make_unique<TDBHandling>(fDBPath, fParts.Clock, 0ms);
    }
    return *fRecorderDB;
}

void TOfferIntake::TakeRecorded(TRecorded recorded)
{
    // The recorder answers in turn.
    fRecording.pop_front();
    if (!fLists.IsAttached())
        return;
    for (const TListedOffer& listed : recorded.LateRecorded) {
        fLists.Cars(listed.Offer.Type).UpdateOffer(listed.Row, [id = listed.Offer.ID](TDataEntry& offer) {
            offer.ID = id;
        });
        for (TRemoval& removal : fRemovals) {
            if (removal.Row == listed.Row && removal.Offer.ID == 0)
                removal.Offer.ID = listed.Offer.ID;
        }
    }

    TBatch& offers = recorded.Offers;
    if (fIsClosed) {
        std::erase_if(offers, IsSearchPage);
        ListQuietly(offers);
        return;
    }
    ListNew(offers);

    if (recorded.Status) {
        fUnrecordedSince.reset();
        if (!fUnrecorded.empty() || !fRecording.empty())
            fUnrecordedSince = fParts.Clock.Ticks();
        RecordInTurn({});
        return;
    }
    std::ranges::move(recorded.StillRemoving, std::back_inserter(fRemovals));
    AddUnrecorded(std::move(recorded.StillUnrecorded));
    AddUnrecorded(std::move(offers));
    if (fParts.Clock.Ticks() - *fUnrecordedSince >= UIPatience)
        emit WriteFailed(recorded.Status.Error().Message);
    RecordAgainLater();
}

void TOfferIntake::AddUnrecorded(TBatch unrecorded)
{
    if (!fUnrecordedSince)
        fUnrecordedSince = fParts.Clock.Ticks();
    std::ranges::move(unrecorded, std::back_inserter(fUnrecorded));
}

/// The feed ids go with the next offers to be recorded, or else with a try of their own.
void TOfferIntake::RecordAgainLater()
{
    if (fRecordsAgain)
        return;
    fRecordsAgain = true;
    fParts.Clock.After(RecordAgainPause, this, [this] {
        fRecordsAgain = false;
        if (IsOpen())
            RecordInTurn({});
    });
}

/// Lists offers, and tells the plug-ins of the cars among them.
void TOfferIntake::ListNew(std::span<TListedOffer> offers)
{
    const auto listable = std::ranges::stable_partition(offers, std::not_fn(IsSearchPage));
    offers = std::span(offers.begin(), listable.begin());
    ListWithinLimit(offers);

    // Plug-ins also hear of the cars that found no room.
    for (const TListedOffer& listed : offers) {
        if (listed.Offer.Type == sePKW && fPlugins.GetLoadedCount() > 0)
            fPlugins.ExecuteAllPlugins(TPluginEntry(listed.Offer, fParts.Clock.Ticks()).Item());
    }
}

void TOfferIntake::ListWithinLimit(std::span<TListedOffer> offers)
{
    // The notice may make room at once, so the limit is looked at again after each offer that it cost.
    while (!offers.empty() && IsOpen()) {
        const size_t fitting = std::min(Room(), offers.size());
        if (fitting > 0)
            List(offers.first(fitting));
        else
            NoticeLimit();
        offers = offers.subspan(std::max<size_t>(fitting, 1));
    }
}

/// For offers that were recorded while the run ended: nothing is announced, but the lists keep them.
void TOfferIntake::ListQuietly(std::span<TListedOffer> offers)
{
    const std::span<TListedOffer> fitting = offers.first(std::min(Room(), offers.size()));
    if (!fitting.empty())
        AddToList(fitting);
}

void TOfferIntake::List(std::span<TListedOffer> offers)
{
    fLastTooMany.reset();

    const TRowHandles rows = AddToList(offers);
    emit ListGrew(offers.front().Offer.Type);
    for (qsizetype index = 0; TListedOffer & listed : offers) {
        listed.Row = rows[index++];
        emit OfferListed(listed);
    }
}

/// How many more vehicles the live lists take.
size_t TOfferIntake::Room() const
{
    return static_cast<size_t>(std::max(fParts.Properties().MaxCars - fLists.GetCurrentCarsCount(), 0));
}

/// Puts offers of one category at the top of their list.
TRowHandles TOfferIntake::AddToList(std::span<const TListedOffer> offers)
{
    QList<TFeedOffer> entries;
    for (const TListedOffer& listed : offers)
        entries.append({listed.Offer, listed.OldID});
    return fLists.Cars(offers.front().Offer.Type).AddFeedOffers(entries);
}

void TOfferIntake::NoticeLimit()
{
    const std::chrono::milliseconds now = fParts.Clock.Ticks();
    if (fLastTooMany && now - *fLastTooMany <= TooManyPause)
        return;
    fLastTooMany = now;
    emit TooMany();
}
