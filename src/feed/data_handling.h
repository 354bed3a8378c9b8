#pragma once

#include "base/bg_worker.h"
#include "base/clock.h"
#include "feed/feed_sink.h"
#include "feed/service_reach.h"
#include "lookup/geo_handling.h"
#include "model/search_entry.h"
#include "net/ipv6_probe.h"
#include "settings/properties_handling.h"
#include "settings/server_data.h"

#include <atomic>

class TPollingJob;
class TRequestToken;

/// Which categories an operation concerns: all eight, the cars, or the seven others.
enum TStopMode : quint8 { smAll, smPKW, smOther };

/// The live feed: one endless polling job for each category. Lives on the UI thread, and calls its sink there.
///
/// Marketplaces, view type, server and the dealer's position are those of its creation or of `FollowSettings`. Every
/// request carries the token as it is at that moment, so the feed needs no word of new keys.
class TDataHandlingAll
{
public:
    /// Answers a category's active saved searches, in the order of their list, or nothing when they cannot be read.
    /// Called on the UI thread.
    using TSearchLoader = std::function<std::optional<TSearchEntries>(TSearchEntryType)>;

    /// Leaves the feed stopped. `settings`, `token`, `clock` and `sink` must outlive it.
    TDataHandlingAll(const TPropertiesHandling& settings, const TServerData& servers, const TFolders& folders,
                     TGeoHandling geo, const TRequestToken& token, IClock& clock, TSearchLoader loadSearches,
                     IFeedSink& sink);
    ~TDataHandlingAll();

    /// Starts the jobs that are not running yet, each with its saved searches as they are now. A job whose searches
    /// cannot be read waits without polling until `UpdateSearchEntries` brings them.
    void Start(TStopMode mode);

    /// Ends the jobs at once, whatever they are doing.
    void Stop(TStopMode mode);

    /// Takes the settings as they are now. If that makes a difference to the jobs, those that run start anew, each
    /// from the last offer that its forerunner handed over, so that no offer comes twice and none is skipped.
    void FollowSettings();

    /// Whether any job runs.
    bool IsRunning() const;

    /// Loads the saved searches again. The jobs use them from their next poll on; one whose searches cannot be read
    /// keeps those it has.
    void UpdateSearchEntries(TStopMode mode);

    /// Asks the data service for its auctions. The answer has no agreed form, so no offer comes of it.
    void FetchAuctions();

    /// Has the jobs close, or open anew, their price files before their next poll, so that the files can be replaced.
    void UnloadPriceHistory();
    void LoadPriceHistory();

    /// Whether no job has its price file open. Any thread may ask.
    bool PriceHistoryUnloaded() const;

    /// Whether the data service answers the polls.
    const TServiceReach& Reach() const { return fReach; }

private:
    void StartJob(TSearchEntryType type, qint64 lastID = 0);
    void EndJob(TSearchEntryType type);
    std::optional<TSearchEntries> LoadSearches(TSearchEntryType type) const;
    void UsePriceFiles(bool mayUse);

    const TPropertiesHandling& fSettings;
    TProperties fProperties;
    const TServerData fServers;
    const TFolders fFolders;
    const TGeoHandling fGeo;
    const TRequestToken& fToken;
    IClock& fClock;
    const TSearchLoader fLoadSearches;
    IFeedSink& fSink;

    TIPv6Probe fIPv6;
    TServiceReach fReach;
    /// What the jobs that ended had handed over since their last usable last id, for the jobs that follow them: the
    /// service may send those offers again to any of them.
    TPerCategory<QSet<QString>> fSinceLastID;
    bool fMayUsePriceFiles = true;
    TPerCategory<std::atomic<bool>> fHoldsPriceFile{};
    TPerCategory<std::unique_ptr<TPollingJob>> fJobs;

    // Declared last, so that their threads end before anything that they use.
    std::unique_ptr<TVURBGWorker> fCarPool;
    std::unique_ptr<TVURBGWorker> fOtherPool;
    TVURBGWorker fAuctionWorker{1};
};
