#pragma once

#include "alerts/prices/definitions_fetcher.h"

class TDataHandlingAll;

/// Replaces the price files while the feed runs: the jobs close them, the fetcher does its work, and the jobs open
/// them again whatever came of it. Lives on the UI thread.
class TVURPriceDefinitionsUpdate final : public QObject
{
    Q_OBJECT

public:
    TVURPriceDefinitionsUpdate(const TRunParts& parts, TDataHandlingAll& feed);

    /// Starts an update if the host has new definitions, at most once in six hours.
    void CheckDefinitionsUpdate();
    /// Answered by `OnNotifyFinished`. Does nothing while an update runs.
    void Start();
    /// Ends the update without an answer, for good.
    void Stop();

signals:
    /// A text for the status bar.
    void OnNotifyMSG(const QString& text);
    /// The update's texts are over: the status bar shows the connection state again, in these words while the feed
    /// reaches the data service.
    void OnNotifyEnded(const QString& connectedText);
    void OnNotifyFinished(bool withoutError);

private:
    void AwaitClosedFiles();
    void Finish(bool withoutError);
    void Say(const char* status);
    void End();

    const TRunParts& fParts;
    TDataHandlingAll& fFeed;
    TDefinitionsFetcher fFetcher;
    TTimer fClosingTimer;
    TTimer fMessageTimer;
    /// Lets the dealer read that the work is done before the files are opened again.
    TTimer fDoneTimer;
    std::chrono::milliseconds fLastDefinitionsCheck{};
    int fChecksLeft = 0;
    bool fIsRunning = false;
};
