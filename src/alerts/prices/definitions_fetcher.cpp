#include "definitions_fetcher.h"

#include "alerts/log.h"
#include "alerts/prices/price_archive.h"
#include "base/dates.h"
#include "base/files.h"
#include "net/definitions_check.h"

namespace {

const QString ChecksumFile = QStringLiteral("statchksm.dat");
constexpr qsizetype LargestArchive = 1024 * 1024 * 1024;

/// Without a checksum the definitions are good all the same; they only look outdated at the next check.
TStatus Install(const QByteArray& archive, const THTTPAnswer& checksum, const TFolders& folders,
                const std::stop_token& stop)
{
    TStatus extracted = ExtractDefinitions(archive, folders.GetVURStatDir(), stop);
    if (!extracted || !checksum.IsOK() || checksum.Body.isEmpty())
        return extracted;
    return WriteFile(folders.UserFile(ChecksumFile), checksum.Body);
}

} // namespace

void TDefinitionsFetcher::CheckForNew(std::function<void(bool)> done)
{
    fWorker.Run(this,
                std::bind_front(PriceDefinitionsNewAvailible, fParts.Folders.UserFile(ChecksumFile),
                                fParts.ServerData.GetServerData().DefinitionsHost, fParts.Network()),
                std::move(done));
}

void TDefinitionsFetcher::Start(std::chrono::milliseconds timeout, std::chrono::milliseconds pause)
{
    fTimeout = timeout;
    THTTPRequest request = Request("/stats.zip");
    request.OnProgress = [this](qint64 bytes, qint64 total) {
        fWorker.Post([=, this] { emit Received(bytes, total); });
    };
    const auto download = [request, options = fParts.Network()](const std::stop_token& stop) {
        return TVURHTTP(options).HTTPMethod(request, stop);
    };
    fWorker.Run(this, download, [this, pause](const THTTPAnswer& answer) {
        if (!answer.IsOK()) {
            emit DownloadFailed(answer);
            return;
        }
        fArchive = answer.Body;
        emit Downloaded();
        if (pause > 0ms)
            fPause.StartOnce(pause);
        else
            FetchChecksum();
    });
}

void TDefinitionsFetcher::Stop()
{
    blockSignals(true);
    fPause.Stop();
    fWorker.DoTerminate();
}

THTTPRequest TDefinitionsFetcher::Request(const QString& path) const
{
    return {.URL = fParts.ServerData.GetServerData().DefinitionsHost + path,
            .UserAgent = "VUR Rido - Windows",
            .DoRedirect = true,
            .MaxRedirects = 1,
            .Timeout = fTimeout,
            .MaxAnswerSize = LargestArchive};
}

void TDefinitionsFetcher::FetchChecksum()
{
    const auto fetch = [request = Request("/chksmzip.dat"), options = fParts.Network()](const std::stop_token& stop) {
        return TVURHTTP(options).HTTPMethod(request, stop);
    };
    fWorker.Run(this, fetch, [this](const THTTPAnswer& checksum) { Extract(checksum); });
}

void TDefinitionsFetcher::Extract(const THTTPAnswer& checksum)
{
    emit Extracting();
    const auto install = [archive = std::exchange(fArchive, {}), checksum, folders = fParts.Folders](
                             const std::stop_token& stop) { return Install(archive, checksum, folders, stop); };
    fWorker.Run(this, install, [this](const TStatus& status) {
        if (status)
            fParts.Settings.Set(&TProperties::LastDefinitionUpdate, LocalClockToUnix(fParts.Clock.Now()));
        else
            qCWarning(LogAlerts) << "The price definitions were not replaced:" << status.Error().Message;
        emit Extracted(static_cast<bool>(status));
    });
}
