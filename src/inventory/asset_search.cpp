/*
 * Posts a search to the service and turns the answer into offers, on one path that two kinds of
 * search share. An inventory search takes it once on a worker of its own and then marks the offers
 * that the user database knows. The search for past listings takes it on the caller's thread and
 * keeps its connection from call to call. Codes that do not open and answers that do not parse end
 * in a warning and an empty list, which callers cannot tell from a search without hits.
 */
#include "asset_search.h"

#include "base/clock.h"
#include "db/db_handling.h"
#include "feed/kfz_parser.h"
#include "inventory/log.h"
#include "inventory/search_request.h"

namespace {

constexpr auto InventoryPatience = 12min;
constexpr auto PastPatience = 6min;

/// The `SEID` of an offer that no saved search has matched in the feed.
constexpr int NoSearch = -1;

TDataEntries Ask(TVURHTTP& http, const TSearchService& service, const QByteArray& request,
                 std::chrono::minutes patience, const std::stop_token& stop)
{
    // Opened before anything is sent, because the parser needs the codes to read the answer.
    const TResult<TConvertHandling> codes = TConvertHandling::Open(service.Folders.Program);
    if (!codes) {
        qCWarning(LogInventory) << codes.Error().Message;
        return {};
    }
    const THTTPAnswer answer = http.HTTPMethod({.URL = service.Address + "/search",
                                                .Method = "POST",
                                                .UserAgent = service.UserAgent,
                                                .MimeType = "application/json",
                                                .Body = request,
                                                .Timeout = patience},
                                               stop);
    const std::optional<TDataEntries> offers =
        TKFZParser(*codes, service.Folders.GetVURStatDir())
            .ParseJSON(answer.Body, service.Dealer, NoSearch, service.PriceHistoryEnabled);
    // The status does not decide anything; it is logged to help tell a refused request from a
    // malformed answer.
    if (!offers)
        qCWarning(LogInventory) << "Parsing error!"
                                << "Status" << answer.Status;
    return offers.value_or(TDataEntries());
}

} // namespace

TVURAssetSearchHandling::TVURAssetSearchHandling(TSearchService service, TSearchEntry query, int sortingOrder,
                                                 const IClock& clock, TFinishCallback onFinished)
{
    // The task owns its service and query but only borrows the clock, which must outlive the
    // search.
    auto search = [service = std::move(service), query = std::move(query), sortingOrder,
                   &clock](const std::stop_token& stop) {
        TVURHTTP http(service.Options);
        const QByteArray request = InventoryRequest(query, sortingOrder, service.Geo);
        TDataEntries offers = Ask(http, service, request, InventoryPatience, stop);
        // Without offers there is nothing to look up, and the database stays unopened.
        if (!offers.isEmpty()) {
            TDBHandling db(service.Folders.GetVURDBFile(), clock, WorkerPatience, TLiteDB::TOpenMode::Existing);
            for (TDataEntry& offer : offers)
                offer.IsParked = db.Seen.EntryAlreadyExists(offer.IntID, sePKW);
        }
        return offers;
    };
    fWorker.Run(&fContext, std::move(search), std::move(onFinished));
}

// The connection takes its options from the member, since the parameter has been moved from by
// then. That relies on `fService` being declared before `fHTTP`.
TVURAssetSearchHandlingPast::TVURAssetSearchHandlingPast(TSearchService service, std::chrono::minutes timespan)
    : fService(std::move(service)), fTimespan(timespan), fHTTP(fService.Options)
{
}

TDataEntries TVURAssetSearchHandlingPast::LoadPastData(const TSearchEntry& query, const std::stop_token& stop)
{
    return Ask(fHTTP, fService, PastRequest(query, fTimespan, fService.Geo), PastPatience, stop);
}
