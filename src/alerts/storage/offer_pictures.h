#pragma once

#include "alerts/run_parts.h"
#include "base/bg_worker.h"
#include "resultlist/data_list.h"

class TVURFileCache;

/// Gives rows their pictures, from the cache or the network. Lives on the UI thread, where it only hands the finished
/// thumbnail to a row that is still there. Whatever fails leaves the row as it was.
class TOfferPictures final : public QObject
{
    Q_OBJECT

public:
    TOfferPictures(const TRunParts& parts, TVURFileCache& cache) : fParts(parts), fCache(cache) {}

    /// Answers a list's `OnDownloadPicture` from now on.
    void Serve(TVURDataList& list);

    /// Downloads a row's picture. That of a parked offer also goes to the cache.
    void DoLoadPicture(const TRowHandle& row, const QString& url) { Download(fDownloads, row, url); }
    /// The same for one of many rows that came at once, behind all that `DoLoadPicture` is asked for.
    void LoadPictureLater(const TRowHandle& row, const QString& url) { Download(fBacklog, row, url); }

    /// For a list that was filled from storage: gives each row without a picture the cached one, or else downloads it
    /// if the settings say so.
    void ReloadParkingImages(const TVURDataList& list) { ReloadImages(list.Rows()); }
    void ReloadImages(TRowHandles rows);

    /// For the inventory search: downloads the pictures of all rows anew, if the settings say so.
    void ReloadParallelImages(const TVURDataList& list);

    /// Ends all downloads, for good.
    void Stop();

private:
    void Download(TVURBGWorker& worker, const TRowHandle& row, const QString& url);
    void LoadCached(const TRowHandles& rows);

    const TRunParts& fParts;
    TVURFileCache& fCache;
    TVURBGWorker fCacheReader{1};
    TVURBGWorker fDownloads{5};
    /// Thousands of restored or missed rows must not keep a new offer waiting for its picture.
    TVURBGWorker fBacklog{2};
};
