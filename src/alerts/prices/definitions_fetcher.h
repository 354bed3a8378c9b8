#pragma once

#include "alerts/run_parts.h"
#include "base/bg_worker.h"

/// Downloads the price definitions and replaces the price files by them. It lives on the UI thread, where its signals
/// arrive, and works on a thread of its own. Whatever fails leaves the old files and their checksum as they were.
class TDefinitionsFetcher final : public QObject
{
    Q_OBJECT

public:
    explicit TDefinitionsFetcher(const TRunParts& parts) : fParts(parts) {}

    /// Asks whether the host has other definitions than those that were fetched last.
    void CheckForNew(std::function<void(bool)> done);

    /// Answered by `DownloadFailed` or by `Extracted`, and `pause` after the download it fetches the checksum. A
    /// success is noted in the settings.
    void Start(std::chrono::milliseconds timeout, std::chrono::milliseconds pause = {});
    /// Ends the work without an answer, for good.
    void Stop();

signals:
    /// `total` is not positive when the host has not announced it.
    void Received(qint64 bytes, qint64 total);
    /// The answer has another status than 200, or it is none.
    void DownloadFailed(const THTTPAnswer& answer);
    void Downloaded();
    /// After the checksum has come.
    void Extracting();
    void Extracted(bool withoutError);

private:
    THTTPRequest Request(const QString& path) const;
    void FetchChecksum();
    void Extract(const THTTPAnswer& checksum);

    const TRunParts& fParts;
    std::chrono::milliseconds fTimeout{};
    TTimer fPause{fParts.Clock, [this] { FetchChecksum(); }};
    QByteArray fArchive;
    TVURBGWorker fWorker{1};
};
