#pragma once

#include "alerts/run_parts.h"
#include "base/bg_worker.h"

/// What the mail and the phone app share: a queue of offers that goes out as one compressed request. Nothing is read
/// back and nothing is tried again. Lives on the UI thread.
class TBatchSender : public QObject
{
    Q_OBJECT

public:
    /// Sends what is queued, unless a send is still running. Offers that arrive meanwhile wait for the next one.
    void Send();
    /// Ends a running send, for good.
    void Stop() { fWorker.DoTerminate(); }

signals:
    /// A send has ended, well or not.
    void Sent();

protected:
    struct TQueued
    {
        QString IntID;
        QString Text;
    };

    explicit TBatchSender(const TRunParts& parts) : fParts(parts) {}

    /// Whether a send may begin now.
    virtual bool IsDue() const { return true; }
    /// The address and the JSON body for these texts, which are newest first.
    virtual THTTPRequest BeginSend(const QStringList& texts) = 0;

    const TRunParts& fParts;
    /// Oldest first.
    QList<TQueued> fQueue;

private:
    bool fIsSending = false;
    TVURBGWorker fWorker{1};
};
