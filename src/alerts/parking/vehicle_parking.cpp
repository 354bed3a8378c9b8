/*
 * Moves offers onto the watch lists, either from rows of another list or from a payload whose
 * offer a worker loads. Both ways drop what is parked already and then meet in `ParkOffers`, which
 * writes to the database first and to the list after that, so that a failed write leaves the list
 * as it was. Notes follow the same order. `fIsStopped` keeps a load that ends late from parking
 * anything.
 */
#include "vehicle_parking.h"

#include "alerts/storage/offer_pictures.h"
#include "db/file_cache.h"
#include "ui/gui_utils.h"
#include "watchlist/hand_over.h"

TVehicleParking::TVehicleParking(const TRunParts& parts, const TMainLists& lists, TVURFileCache& cache,
                                 TOfferPictures& pictures)
    : Filter(parts.DB, parts.Translation), fParts(parts), fLists(lists), fCache(cache), fPictures(pictures)
{
}

bool TVehicleParking::Park(const TRowHandles& rows, const TParkOptions& options)
{
    TDataEntries offers;
    TVURDataList* source = nullptr;
    for (const TRowHandle& row : rows) {
        if (row && IsVehicleCategory(row->CarsData.Type)) {
            offers << row->CarsData;
            // The list of the last fitting row stands for all of them: the rows must come from one
            // list and one category, as `ParkOffers` picks the watch list by its first offer.
            source = row->DataList;
        }
    }
    // No value means that no row fits or that the database could not tell. An empty list means
    // that every offer is parked already: the check for room and the storing are skipped, but the
    // rows are still marked or deleted below.
    std::optional<TDataEntries> unparked = source ? NotYetParked(std::move(offers)) : std::nullopt;
    if (!unparked)
        return false;
    if (!unparked->isEmpty()) {
        if (!HasRoom(unparked->size(), options.Limit)) {
            TGUIUtils::ShowWarning(fLists.Window(), fParts.Translation.GetMSG(Msg::WatchListsFull));
            return false;
        }
        if (!ParkOffers(std::move(*unparked), options))
            return false;
    }

    if (options.KeepsRow) {
        for (const TRowHandle& row : rows)
            source->UpdateOffer(row, [](TDataEntry& offer) { offer.IsParked = true; });
    } else {
        source->DeleteNodes(rows);
    }
    return true;
}

void TVehicleParking::ParkIPCEntry(const QByteArray& payload)
{
    const TServerData& servers = fParts.ServerData.GetServerData();
    const std::optional<THandOver> handOver = ParseHandOver(payload, servers);
    if (!handOver)
        return;

    const auto load =
        std::bind_front(LoadHandedOverOffer, *handOver, HTTPOptions(fParts.Properties(), servers), fParts.Clock.Now());
    fHandOvers.Run(this, load, [this](const std::optional<TDataEntry>& offer) {
        if (!offer || fIsStopped)
            return;
        // Asked only after the load, so that an offer parked in the meantime is not parked twice.
        // The limit is not consulted on this way.
        if (std::optional<TDataEntries> unparked = NotYetParked({*offer}); unparked && !unparked->isEmpty())
            ParkOffers(std::move(*unparked), {});
    });
}

TStatus TVehicleParking::SetNotes(const TRowHandle& row, const TOfferNotes& notes)
{
    if (!row)
        return {};
    TDataEntry noted = row->CarsData;
    notes.WriteTo(noted);
    const TStatus status = fParts.DB.Offers.UpdateDataEntryComment(noted).Status();
    if (status)
        row->DataList->UpdateOffer(row, std::bind_front(&TOfferNotes::WriteTo, notes));
    return status;
}

void TVehicleParking::Stop()
{
    fIsStopped = true;
    fHandOvers.DoTerminate();
}

bool TVehicleParking::HasRoom(qsizetype count, TParkLimit limit) const
{
    // With a maximum of 100 and 98 parked, three more offers pass when the limit looks only at
    // what is parked, since 98 is below 100. Under `After` they are refused, since 98 + 3 = 101 is
    // not.
    const qsizetype parked = fLists.GetCurrentParkingCount() + (limit == TParkLimit::After ? count : 0);
    return limit == TParkLimit::Ignored || parked < fParts.Properties().MaxCarsParking;
}

bool TVehicleParking::ParkOffers(TDataEntries offers, const TParkOptions& options)
{
    TVURDataList& watchList = fLists.Parking(offers.front().Type);
    for (TDataEntry& offer : offers) {
        offer.IsParked = true;
        if (options.NeedsNewRow)
            offer.ID = 0;
    }
    if (const TStatus status = Store(offers); !status) {
        emit WriteFailed(status.Error());
        return false;
    }

    // An offer that the filter hides is stored but not listed. The rows must be in the list before
    // `KeepPictures` looks them up by the ids that `Store` gave.
    TDataEntries shown = offers;
    shown.removeIf([this](const TDataEntry& offer) { return !Filter.DoViewOnParkingplace(offer); });
    watchList.AddDataEntries(shown, true);
    if (options.CachesPicture)
        KeepPictures(offers, watchList);
    return true;
}

/// The rest of the offers, when the database could tell. Whichever row or copy of a vehicle asks, it gets one row on
/// the watch list and one place under the limit.
std::optional<TDataEntries> TVehicleParking::NotYetParked(TDataEntries offers)
{
    TResult<TDataEntries> unparked = fParts.DB.Offers.WithoutParked(std::move(offers));
    if (!unparked) {
        emit WriteFailed(unparked.Error());
        return std::nullopt;
    }
    return std::move(*unparked);
}

/// Gives each offer the id of its row.
TStatus TVehicleParking::Store(TDataEntries& offers)
{
    return fParts.DB.Transaction([&]() -> TStatus {
        for (TDataEntry& offer : offers) {
            const TResult<int> id = fParts.DB.Offers.AddOrUpdateEntry(offer);
            if (!id)
                return id.Error();
            offer.ID = *id;
        }
        return {};
    });
}

void TVehicleParking::KeepPictures(const TDataEntries& offers, const TVURDataList& list)
{
    TRowHandles withoutPicture;
    for (const TDataEntry& offer : offers) {
        if (offer.HasPicture())
            fCache.AddToCache(PictureCacheName(offer.IntID), offer.Picture, TCacheType::Permanent);
        else
            withoutPicture << list.FindNodeByID(offer.ID);
    }
    fPictures.ReloadImages(withoutPicture);
}
