#include "offer_intake.h"

namespace {

constexpr auto TooManyPause = 5min;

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

TOfferIntake::TOfferIntake(const TRunParts& parts, const TMainLists& lists, const TVURPluginHandling& plugins,
                           TOfferRecorder& recorder)
    : fParts(parts), fLists(lists), fPlugins(plugins), fRecorder(recorder)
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

void TOfferIntake::DoClose()
{
    fIsClosed = true;
    fRecorder.Close();
}

void TOfferIntake::TakeWaiting()
{
    TBatch offers = std::exchange(fWaiting, {});
    if (offers.empty() || !IsOpen())
        return;
    if (fParts.Properties().EnableDuplicateFilter) {
        fRecorder.RecordNew(std::move(offers), std::bind_front(&TOfferIntake::ListRecorded, this));
        return;
    }
    for (TListedOffer& offer : offers)
        offer.Offer.ID = 0;
    ListNew(offers);
    fRecorder.RecordListed(std::move(offers));
}

/// Offers that were recorded while the run ended still join the lists, to be saved with them.
void TOfferIntake::ListRecorded(std::span<TListedOffer> offers)
{
    if (!fIsClosed) {
        ListNew(offers);
        return;
    }
    const auto listable = std::ranges::stable_partition(offers, std::not_fn(IsSearchPage));
    ListQuietly(std::span(offers.begin(), listable.begin()));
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

/// For offers that were recorded while the run ended: nothing is announced, but the lists keep them. Those whose feed
/// ids wait are recorded once more before the lists are saved, and their rows take the ids.
void TOfferIntake::ListQuietly(std::span<TListedOffer> offers)
{
    const std::span<TListedOffer> fitting = offers.first(std::min(Room(), offers.size()));
    if (!fitting.empty())
        AddToList(fitting);
}

void TOfferIntake::List(std::span<TListedOffer> offers)
{
    fLastTooMany.reset();

    AddToList(offers);
    emit ListGrew(offers.front().Offer.Type);
    for (const TListedOffer& listed : offers)
        emit OfferListed(listed);
}

/// How many more vehicles the live lists take.
size_t TOfferIntake::Room() const
{
    return static_cast<size_t>(std::max(fParts.Properties().MaxCars - fLists.GetCurrentCarsCount(), 0));
}

/// Puts offers of one category at the top of their list, and gives each its `Row`.
void TOfferIntake::AddToList(std::span<TListedOffer> offers)
{
    QList<TFeedOffer> entries;
    for (const TListedOffer& listed : offers)
        entries.append({listed.Offer, listed.OldID});
    const TRowHandles rows = fLists.Cars(offers.front().Offer.Type).AddFeedOffers(entries);
    for (qsizetype index = 0; TListedOffer & listed : offers)
        listed.Row = rows[index++];
}

void TOfferIntake::NoticeLimit()
{
    const std::chrono::milliseconds now = fParts.Clock.Ticks();
    if (fLastTooMany && now - *fLastTooMany <= TooManyPause)
        return;
    fLastTooMany = now;
    emit TooMany();
}
