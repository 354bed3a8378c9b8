#pragma once

#include "alerts/prices/cycle_service.h"
#include "feed/offer_reader.h"

class TVehicleRemoval;

/// Whether a TOP offer lies within the distance, seller kind and price range of the settings.
bool IsWantedTOPOffer(const TDataEntry& offer, const TProperties& settings);

/// Lists the bargains that the TOP-offers service picks out, and takes them away again after ten minutes. Distances
/// count from where the dealer was at its creation, as those of the feed do. Lives on the UI thread.
class TVURTOPOffers final : public TCycleService
{
public:
    TVURTOPOffers(const TRunParts& parts, const TMainLists& lists, TVehicleRemoval& removal);

private:
    TCycle BeginCycle() override;
    void AddTOPOffers(const TDataEntries& offers);

    TVehicleRemoval& fRemoval;
    const TOfferReader fReader;
    std::chrono::milliseconds fLastAutoDelete;
    /// The "ts" of the last answer that had items.
    qint64 fLastRequest;
};
