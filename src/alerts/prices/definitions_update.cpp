#include "definitions_update.h"

#include "feed/data_handling.h"

namespace {

constexpr auto CheckPause = 6h;
constexpr auto FirstClosingWait = 2500ms;
constexpr auto ClosingWait = 2s;
constexpr int ClosingChecks = 20;
constexpr auto Timeout = 5s;
constexpr auto PauseAfterDownload = 500ms;
constexpr auto MessageTime = 1500ms;

// The status bar says the same in every language.
constexpr auto UpdateStarts = "Definitionen werden aktualisiert...";
constexpr auto UpdateDownloaded = "Download abgeschlossen...";
constexpr auto UpdateExtracts = "Daten entpacken...";
constexpr auto UpdateExtracted = "Abgeschlossen.";
constexpr auto UpdateDone = "Preisdefinitionen aktualisiert.";
constexpr auto BackToConnected = "Verbunden.";

} // namespace

TVURPriceDefinitionsUpdate::TVURPriceDefinitionsUpdate(const TRunParts& parts, TDataHandlingAll& feed)
    : fParts(parts),
      fFeed(feed),
      fFetcher(parts),
      fClosingTimer(parts.Clock, [this] { AwaitClosedFiles(); }),
      fMessageTimer(parts.Clock, [this] { End(); }),
      fDoneTimer(parts.Clock, [this] { Finish(true); })
{
    connect(&fFetcher, &TDefinitionsFetcher::DownloadFailed, this, [this] { Finish(false); });
    connect(&fFetcher, &TDefinitionsFetcher::Downloaded, this, [this] { Say(UpdateDownloaded); });
    connect(&fFetcher, &TDefinitionsFetcher::Extracting, this, [this] { Say(UpdateExtracts); });
    connect(&fFetcher, &TDefinitionsFetcher::Extracted, this, [this](bool withoutError) {
        if (!withoutError)
            return Finish(false);
        Say(UpdateExtracted);
        fDoneTimer.StartOnce(MessageTime);
    });
}

void TVURPriceDefinitionsUpdate::CheckDefinitionsUpdate()
{
    if (!fParts.Properties().EnablePriceHistory || !fFeed.IsRunning() ||
        fParts.Clock.Ticks() - fLastDefinitionsCheck < CheckPause)
        return;
    fFetcher.CheckForNew([this](bool areNew) {
        if (!areNew)
            return;
        fLastDefinitionsCheck = fParts.Clock.Ticks();
        Start();
    });
}

void TVURPriceDefinitionsUpdate::Start()
{
    if (std::exchange(fIsRunning, true))
        return;
    fFeed.UnloadPriceHistory();
    fChecksLeft = ClosingChecks;
    fClosingTimer.StartOnce(FirstClosingWait);
}

void TVURPriceDefinitionsUpdate::Stop()
{
    fFetcher.Stop();
    fClosingTimer.Stop();
    fMessageTimer.Stop();
    fDoneTimer.Stop();
}

void TVURPriceDefinitionsUpdate::AwaitClosedFiles()
{
    if (fChecksLeft-- == 0)
        return Finish(false);
    if (!fFeed.PriceHistoryUnloaded())
        return fClosingTimer.StartOnce(ClosingWait);
    Say(UpdateStarts);
    fFetcher.Start(Timeout, PauseAfterDownload);
}

void TVURPriceDefinitionsUpdate::Finish(bool withoutError)
{
    fIsRunning = false;
    fFeed.LoadPriceHistory();
    if (withoutError) {
        Say(UpdateDone);
        fMessageTimer.StartOnce(MessageTime);
    } else {
        End();
    }
    emit OnNotifyFinished(withoutError);
}

void TVURPriceDefinitionsUpdate::Say(const char* status)
{
    emit OnNotifyMSG(QString::fromLatin1(status));
}

/// Its host is not the data service's, so its download says nothing about the feed's connection.
void TVURPriceDefinitionsUpdate::End()
{
    emit OnNotifyEnded(QString::fromLatin1(BackToConnected));
}
