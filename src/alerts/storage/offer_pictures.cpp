/*
 * Fetches pictures on three workers, so that reading the cache, urgent downloads and the backlog
 * do not wait for each other. Stored rows go through the cache first, and what it lacks may go on
 * to the backlog; other requests go straight to Download. Rows can vanish at any point, so their
 * handles are tested again after each change of thread, and SetPicture is the one place where a
 * picture enters a row.
 */
#include "offer_pictures.h"

#include "alerts/storage/thumbnail.h"
#include "db/file_cache.h"
#include "net/http.h"

#include <QThreadStorage>

namespace {

/// So many cached pictures reach their rows in one turn of the event loop.
constexpr qsizetype RowsAtOnce = 100;
constexpr qsizetype LargestPicture = 16 * 1024 * 1024;

/// A new client for each picture would cost a thread, a connection and its handshake.
TVURHTTP& ClientOfThisThread(const THTTPOptions& options)
{
    // Options must stay in front of HTTP: members are initialised in the order of declaration, and
    // HTTP is built from Options.
    struct TClient
    {
        THTTPOptions Options;
        TVURHTTP HTTP{Options};
    };
    static QThreadStorage<std::shared_ptr<TClient>> clients;
    std::shared_ptr<TClient>& client = clients.localData();
    // Empty on a thread's first picture. Changed network settings replace the client at that
    // thread's next download.
    if (!client || client->Options != options)
        client = std::make_shared<TClient>(options);
    return client->HTTP;
}

void SetPicture(const TRowHandle& row, const QByteArray& picture)
{
    if (row && !picture.isEmpty())
        row->DataList->UpdateOffer(row, [&picture](TDataEntry& offer) { offer.Picture = picture; });
}

} // namespace

void TOfferPictures::Serve(TVURDataList& list)
{
    connect(&list, &TVURDataList::OnDownloadPicture, this, &TOfferPictures::DoLoadPicture);
}

void TOfferPictures::ReloadImages(TRowHandles rows)
{
    rows.removeIf([](const TRowHandle& row) { return !row || row->CarsData.HasPicture(); });
    // With 250 rows this makes three jobs, of 100, 100 and 50 rows.
    for (qsizetype first = 0; first < rows.size(); first += RowsAtOnce)
        LoadCached(rows.mid(first, RowsAtOnce));
}

// Neither the cache nor a picture the row already has is considered here.
void TOfferPictures::ReloadParallelImages(const TVURDataList& list)
{
    if (!fParts.Properties().AutoloadPictures)
        return;
    for (const TRowHandle& row : list.Rows())
        DoLoadPicture(row, row->CarsData.PicURL);
}

void TOfferPictures::Stop()
{
    for (TVURBGWorker* worker : {&fCacheReader, &fDownloads, &fBacklog})
        worker->DoTerminate();
}

void TOfferPictures::Download(TVURBGWorker& worker, const TRowHandle& row, const QString& url)
{
    if (!row || url.isEmpty())
        return;

    // Settings and row data are read here, on the UI thread; the job works on copies.
    const THTTPOptions options = fParts.Network();
    // An empty name means that the thumbnail is not cached.
    const QString cacheName = row->CarsData.IsParked ? PictureCacheName(row->CarsData.IntID) : QString();
    const auto download = [row, url, options, cacheName, &cache = fCache](const std::stop_token& stop) {
        // The row may have gone while the job was queued; then the request is spared.
        if (!row)
            return QByteArray();
        const THTTPAnswer answer =
            ClientOfThisThread(options).HTTPMethod({.URL = url, .MaxAnswerSize = LargestPicture}, stop);
        // A failed request and a body that is no whole picture both end as an empty array, which
        // SetPicture ignores.
        QByteArray thumbnail = answer.IsOK() ? MakeThumbnail(answer.Body) : QByteArray();
        if (row && !cacheName.isEmpty())
            cache.AddToCache(cacheName, thumbnail, TCacheType::Permanent);
        return thumbnail;
    };
    worker.Run(this, download, std::bind_front(SetPicture, row));
}

// The handles are followed without a test, so rows that are gone must be removed first, as
// ReloadImages does.
void TOfferPictures::LoadCached(const TRowHandles& rows)
{
    QStringList names;
    for (const TRowHandle& row : rows)
        names << PictureCacheName(row->CarsData.IntID);

    const auto read = [names, &cache = fCache](const std::stop_token&) {
        QByteArrayList pictures;
        // A miss adds an empty array instead of being skipped, since pictures and rows are matched
        // by position below.
        for (const QString& name : names)
            pictures << cache.GetFromCache(name).value_or(QByteArray());
        return pictures;
    };
    fCacheReader.Run(this, read, [this, rows](const QByteArrayList& pictures) {
        for (qsizetype index = 0; const TRowHandle& row : rows) {
            const QByteArray& picture = pictures[index++];
            SetPicture(row, picture);
            // Asked only now, so a change of the setting during the read still counts.
            if (row && picture.isEmpty() && fParts.Properties().AutoloadPictures)
                Download(fBacklog, row, row->CarsData.PicURL);
        }
    });
}
