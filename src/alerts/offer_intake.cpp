#include "offer_intake.h"

namespace {

constexpr auto TooManyPause = 5min;

/// A marketplace's own search page sometimes arrives dressed as an offer.
bool IsSearchPage(const TListedOffer& candidate)
{
    return candidate.Offer.CarLabel.contains(u"Fahrzeugsuche");
}

} // namespace

TPluginEntry::TPluginEntry(const TDataEntry& offer, std::chrono::milliseconds ticks)
    : fLabel(offer.CarLabel.toUtf8()),
      fURL(offer.GetURL().toUtf8()),
      fPhone(offer.Marketplace == mpMobile ? offer.Telephone.value(0).toUtf8() : QByteArray()),
      fItem{offer.Marketplace, ticks.count(), fLabel.constData(), fURL.constData(), offer.Price(), fPhone.constData()}
{
}

TPluginEntry KFZEntryToPluginEntry(const TDataEntry& offer, const IClock& clock)
{
    return {offer, clock.Ticks()};
}

TOfferIntake::TOfferIntake(const TRunParts& parts, const TMainLists& lists, const TVURPluginHandling& plugins)
    : fParts(parts), fLists(lists), fPlugins(plugins)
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

void TOfferIntake::NewAuctionEntry(const TDataEntry& offer, TVURDataList& auctions)
{
    if (fIsClosed || offer.CarLabel.isEmpty() || fEasyAutosaleList.contains(offer.IntID))
        return;
    fEasyAutosaleList.insert(offer.IntID);
    auctions.AddDataEntry(offer, false);
}

void TOfferIntake::TakeWaiting()
{
    TBatch offers = std::exchange(fWaiting, {});
    if (offers.empty() || !IsOpen())
        return;

    offers = Record(std::move(offers));
    std::erase_if(offers, IsSearchPage);
    ListWithinLimit(offers);

    // Plug-ins also hear of the cars that found no room.
    for (const TListedOffer& recorded : offers) {
        if (recorded.Offer.Type == sePKW && fPlugins.GetLoadedCount() > 0)
            fPlugins.ExecuteAllPlugins(KFZEntryToPluginEntry(recorded.Offer, fParts.Clock).Item());
    }
}

/// Answers the offers that are no repeats, each with the id of its new database row.
TOfferIntake::TBatch TOfferIntake::Record(TBatch offers)
{
    TBatch recorded;
    const TStatus status = fParts.DB.Transaction([&]() -> TStatus {
        for (const TListedOffer& candidate : offers) {
            if (IsRepeat(candidate))
                continue;
            const TResult<int> id = fParts.DB.Seen.AddIntID(candidate.Offer.IntID, candidate.Offer.Type);
            if (!id)
                return id.Error();
            recorded.emplace_back(candidate).Offer.ID = *id;
        }
        return {};
    });
    if (status)
        return recorded;

    // A full disk must not cost the dealer a car.
    std::erase_if(offers, std::bind_front(&TOfferIntake::IsRepeat, this));
    for (TListedOffer& unrecorded : offers)
        unrecorded.Offer.ID = 0;
    emit WriteFailed(status.Error().Message);
    return offers;
}

bool TOfferIntake::IsRepeat(const TListedOffer& candidate) const
{
    return fParts.Properties().EnableDuplicateFilter &&
           fParts.DB.Seen.EntryAlreadyExists(candidate.Offer.IntID, candidate.Offer.Type);
}

void TOfferIntake::ListWithinLimit(std::span<TListedOffer> offers)
{
    // The notice may make room at once, so the limit is looked at again after each offer that it cost.
    while (!offers.empty() && IsOpen()) {
        const int room = std::max(fParts.Properties().MaxCars - fLists.GetCurrentCarsCount(), 0);
        const size_t fitting = std::min<size_t>(room, offers.size());
        if (fitting > 0)
            List(offers.first(fitting));
        else
            NoticeLimit();
        offers = offers.subspan(std::max<size_t>(fitting, 1));
    }
}

void TOfferIntake::List(std::span<TListedOffer> offers)
{
    fLastTooMany.reset();

    QList<TFeedOffer> entries;
    for (const TListedOffer& listed : offers)
        entries.append({listed.Offer, listed.OldID});
    const TSearchEntryType type = offers.front().Offer.Type;
    const TRowHandles rows = fLists.Cars(type).AddFeedOffers(entries);

    emit ListGrew(type);
    for (qsizetype index = 0; TListedOffer & listed : offers) {
        listed.Row = rows[index++];
        emit OfferListed(listed);
    }
}

void TOfferIntake::NoticeLimit()
{
    const std::chrono::milliseconds now = fParts.Clock.Ticks();
    if (fLastTooMany && now - *fLastTooMany <= TooManyPause)
        return;
    fLastTooMany = now;
    emit TooMany();
}
