#pragma once

#include "base/bg_worker.h"
#include "lookup/geo_handling.h"
#include "model/data_entry.h"
#include "model/search_entry.h"
#include "net/http.h"
#include "platform/folders.h"

class IClock;

/// All that it takes to ask the search service and to read its answer. A plain value, for workers to carry.
struct TSearchService
{
    QString Address;
    THTTPOptions Options;
    /// Carries the daily token.
    QString UserAgent;
    TFolders Folders;
    TGeoHandling Geo;
    /// Where distances count from.
    TGeoPosition Dealer;
    bool PriceHistoryEnabled = false;
};

/// One inventory search, which runs in the background from its creation. Destroying it ends the search at once and
/// drops its answer. Lives on the UI thread.
class TVURAssetSearchHandling
{
public:
    /// Gets the offers in the order of the answer, `IsParked` where the user database knows them. A search that failed
    /// has found none.
    using TFinishCallback = std::function<void(TDataEntries)>;

    TVURAssetSearchHandling(TSearchService service, TSearchEntry query, int sortingOrder, const IClock& clock,
                            TFinishCallback onFinished);

private:
    QObject fContext;
    TVURBGWorker fWorker{1};
};

/// Asks for the cars that were listed lately, search by search over one connection. It blocks; for one worker thread at
/// a time.
class TVURAssetSearchHandlingPast
{
public:
    TVURAssetSearchHandlingPast(TSearchService service, std::chrono::minutes timespan);

    /// A request that failed has found none.
    TDataEntries LoadPastData(const TSearchEntry& query, const std::stop_token& stop);

private:
    const TSearchService fService;
    const std::chrono::minutes fTimespan;
    TVURHTTP fHTTP;
};
