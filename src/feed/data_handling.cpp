#include "data_handling.h"

#include "feed/feed_protocol.h"
#include "feed/polling_job.h"

#include <span>

namespace {

std::span<const TSearchEntryType> CategoriesOf(TStopMode mode)
{
    const std::span<const TSearchEntryType> all = VehicleCategories;
    return mode == smAll ? all : mode == smPKW ? all.first(1) : all.subspan(1);
}

TSearchQueryAll MakeSearchQuery(const TProperties& properties, const TServerData& servers)
{
    return {.Platforms = PlatformsParam(properties.UsedMarketplaces),
            .Marketplaces = properties.UsedMarketplaces,
            .CarViewType = properties.CarViewAge,
            .Server = properties.ForcedDataServer.isEmpty() ? servers.Server : properties.ForcedDataServer,
            .UserLat = properties.Lat,
            .UserLon = properties.Lon,
            .ForceHTTPS = properties.ForceHTTPS};
}

/// All that a job takes from the settings when it starts.
auto JobSettings(const TProperties& of)
{
    return std::tuple(of.UsedMarketplaces, of.CarViewAge, of.ForcedDataServer, of.Lat, of.Lon, of.ForceHTTPS,
                      of.EnablePriceHistory, of.EnableIPv6, of.GetProxySettings(), of.MaxThreadsOther);
}

/// No job needs more than one thread, so further ones would only sleep.
std::unique_ptr<TVURBGWorker> MakePool(TStopMode mode, int limit = INT_MAX)
{
    return std::make_unique<TVURBGWorker>(std::clamp(limit, 1, static_cast<int>(CategoriesOf(mode).size())));
}

} // namespace

TDataHandlingAll::TDataHandlingAll(const TPropertiesHandling& settings, const TServerData& servers,
                                   const TFolders& folders, TGeoHandling geo, const TRequestToken& token, IClock& clock,
                                   TSearchLoader loadSearches, IFeedSink& sink)
    : fSettings(settings),
      fProperties(settings.GetProperties()),
      fServers(servers),
      fFolders(folders),
      fGeo(std::move(geo)),
      fToken(token),
      fClock(clock),
      fLoadSearches(std::move(loadSearches)),
      fSink(sink),
      fIPv6(clock, servers.IPv6Probe.isEmpty() ? servers.Server : servers.IPv6Probe),
      fReach(clock),
      fCarPool(MakePool(smPKW)),
      fOtherPool(MakePool(smOther))
{
}

TDataHandlingAll::~TDataHandlingAll() = default;

void TDataHandlingAll::Start(TStopMode mode)
{
    if (!IsRunning())
        fReach.Begin();
    for (const TSearchEntryType type : CategoriesOf(mode)) {
        if (!fJobs[type])
            StartJob(type);
    }
}

void TDataHandlingAll::Stop(TStopMode mode)
{
    // Replacing a pool ends its threads; their requests and parsers give up at once.
    if (mode != smOther)
        fCarPool = MakePool(smPKW, fProperties.MaxThreadsPKW);
    if (mode != smPKW)
        fOtherPool = MakePool(smOther, fProperties.MaxThreadsOther);
    for (const TSearchEntryType type : CategoriesOf(mode))
        EndJob(type);
    if (!IsRunning())
        fReach.Pause();
}

void TDataHandlingAll::FollowSettings()
{
    const TProperties before = std::exchange(fProperties, fSettings.GetProperties());
    if (JobSettings(before) == JobSettings(fProperties))
        return;
    for (const TStopMode mode : {smPKW, smOther}) {
        if (!fJobs[CategoriesOf(mode).front()])
            continue;
        TPerCategory<qint64> lastIDs{};
        for (const TSearchEntryType type : CategoriesOf(mode))
            lastIDs[type] = fJobs[type] ? fJobs[type]->HandedOverLastID() : 0;
        Stop(mode);
        for (const TSearchEntryType type : CategoriesOf(mode))
            StartJob(type, lastIDs[type]);
    }
}

bool TDataHandlingAll::IsRunning() const
{
    return std::ranges::any_of(fJobs, [](const auto& job) { return job != nullptr; });
}

void TDataHandlingAll::UpdateSearchEntries(TStopMode mode)
{
    for (const TSearchEntryType type : CategoriesOf(mode)) {
        if (!fJobs[type])
            continue;
        if (std::optional<TSearchEntries> searches = LoadSearches(type))
            fJobs[type]->SetSearches(std::move(*searches));
    }
}

void TDataHandlingAll::FetchAuctions()
{
    const THTTPRequest request{.URL = fServers.AuctionService + "/?cmd=GETEASYAUTOSALEDATA",
                               .UserAgent = fToken.UserAgent()};
    fAuctionWorker.Run(
        [this, request, options = HTTPOptions(fSettings.GetProperties(), fServers)](const std::stop_token& stop) {
            TVURHTTP(fIPv6.Confirm(options, stop)).HTTPMethod(request, stop);
        });
}

void TDataHandlingAll::UnloadPriceHistory()
{
    UsePriceFiles(false);
}

void TDataHandlingAll::LoadPriceHistory()
{
    UsePriceFiles(true);
}

bool TDataHandlingAll::PriceHistoryUnloaded() const
{
    return std::ranges::none_of(fHoldsPriceFile, [](const std::atomic<bool>& holds) { return holds.load(); });
}

void TDataHandlingAll::StartJob(TSearchEntryType type, qint64 lastID)
{
    const TProperties& current = fSettings.GetProperties();
    const bool wantsPreviousPrices = (type == sePKW ? current : fProperties).EnablePriceHistory;
    const TPollingSetup setup{.Type = type,
                              .Query = MakeSearchQuery(fProperties, fServers),
                              .Network = HTTPOptions(current, fServers),
                              .IPv6 = fIPv6,
                              .StatFolder = wantsPreviousPrices ? fFolders.GetVURStatDir() : QString(),
                              .LastID = lastID,
                              .SinceLastID = fSinceLastID[type]};
    TVURBGWorker& pool = type == sePKW ? *fCarPool : *fOtherPool;

    fJobs[type] = std::make_unique<TPollingJob>(setup, fToken, fHoldsPriceFile[type], pool, fClock, fSink, fReach);
    fJobs[type]->SetSearches(LoadSearches(type).value_or(TSearchEntries()));
    fJobs[type]->UsePriceFile(fMayUsePriceFiles);
    fJobs[type]->Start();
}

void TDataHandlingAll::EndJob(TSearchEntryType type)
{
    if (fJobs[type])
        fSinceLastID[type] = fJobs[type]->HandedOverSinceLastID();
    fJobs[type].reset();
    fHoldsPriceFile[type] = false;
}

std::optional<TSearchEntries> TDataHandlingAll::LoadSearches(TSearchEntryType type) const
{
    std::optional<TSearchEntries> searches = fLoadSearches(type);
    if (!searches)
        return std::nullopt;
    for (TSearchEntry& search : *searches) {
        const TGeoPosition position = fGeo.GetLatLonFromPLZ(search.PostalCode).value_or(TGeoPosition());
        search.Lat = position.Lat;
        search.Lon = position.Lon;
    }
    return searches;
}

void TDataHandlingAll::UsePriceFiles(bool mayUse)
{
    fMayUsePriceFiles = mayUse;
    for (const std::unique_ptr<TPollingJob>& job : fJobs) {
        if (job)
            job->UsePriceFile(mayUse);
    }
}
