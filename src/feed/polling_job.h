#pragma once

#include "base/bg_worker.h"
#include "base/clock.h"
#include "feed/feed_sink.h"
#include "model/search_entry.h"
#include "model/search_query.h"
#include "net/ipv6_probe.h"
#include "net/request_token.h"

#include <QSet>

#include <atomic>

class TServiceReach;

/// What a job keeps for its whole life.
struct TPollingSetup
{
    TSearchEntryType Type;
    TSearchQueryAll Query;
    THTTPOptions Network;
    /// Asked before the first poll. It must outlive the pool's threads.
    TIPv6Probe& IPv6;
    /// Where the price files are; empty when previous prices are switched off.
    QString StatFolder;
    /// The first poll asks for the offers after this one: 0 for the latest ones.
    qint64 LastID = 0;
    /// The feed ids handed over since the last answer whose last id could be asked from. The service may send them
    /// again, and they are not handed over twice.
    QSet<QString> SinceLastID;
};

/// Polls one category from its creation to its end. It lives on the UI thread, where it also waits, and sends each poll
/// to a pool thread. The next wait begins when the sink has taken the offers, so polls never overlap or pile up.
class TPollingJob : public QObject
{
public:
    /// `holdsPriceFile` tells other threads whether the price file may be open. It must outlive the pool's threads,
    /// and so must `token`. `reach` hears of every poll, from its start to its end.
    TPollingJob(const TPollingSetup& setup, const TRequestToken& token, std::atomic<bool>& holdsPriceFile,
                TVURBGWorker& pool, IClock& clock, IFeedSink& sink, TServiceReach& reach);
    ~TPollingJob() override;

    /// Matches from the next answer on, even one that is already on its way: offers that arrive after a search was
    /// saved are matched with it.
    void SetSearches(TSearchEntries searches);
    /// Takes effect at the start of the next poll.
    void UsePriceFile(bool mayUse) { fMayUsePriceFile = mayUse; }

    /// Begins with the first poll.
    void Start() { Poll(); }

    /// The last id of the last answer whose offers have all been handed over, or else that of the setup. A job that
    /// follows this one asks from there, and gets again the offers of an answer that was still on its way.
    qint64 HandedOverLastID() const { return fHandedOverLastID; }
    /// The feed ids handed over since the last usable last id, as far as `HandedOverLastID`.
    const QSet<QString>& HandedOverSinceLastID() const { return fHandedOverSinceLastID; }

private:
    struct TOutcome;
    class TPoller;

    void Poll();
    /// Tells the connection state, from the pool's thread, that more of the answer to the poll about to be sent has
    /// arrived.
    std::function<void()> ArrivalReport();
    void HandOver(const TOutcome& outcome);

    std::atomic<bool>& fHoldsPriceFile;
    TVURBGWorker& fPool;
    IFeedSink& fSink;
    TServiceReach& fReach;
    IClock& fClock;
    /// Apart from its searches, touched only by the poll in progress, which may outlast this job.
    const std::shared_ptr<TPoller> fPoller;
    std::optional<bool> fMayUsePriceFile;
    qint64 fHandedOverLastID;
    QSet<QString> fHandedOverSinceLastID;
    TTimer fWait;
};
