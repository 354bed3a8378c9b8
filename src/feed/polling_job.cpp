#include "polling_job.h"

#include "feed/data_parser.h"
#include "feed/feed_protocol.h"
#include "feed/service_reach.h"

#include <mutex>

namespace {

/// How long an answer may be arriving before the connection state hears of it, and then how often it hears.
constexpr auto ArrivalWordGap = std::chrono::seconds(1);

} // namespace

struct TPollingJob::TOutcome
{
    std::vector<TAcceptedOffer> Offers;
    TParseCounts Counts;
    bool WantsNewKeys = false;
    std::chrono::milliseconds Wait;
    qint64 LastID = 0;
    QSet<QString> SinceLastID;
    /// Whether the poll asked the service, and whether an answer came that the feed can use.
    bool Asked = false;
    bool Answered = false;
};

/// The half of a job that works on the pool's threads, on one at a time. Only its searches are handed to it while it
/// works.
class TPollingJob::TPoller
{
public:
    TPoller(const TPollingSetup& setup, const TRequestToken& token, std::atomic<bool>& holdsPriceFile)
        : fSetup(setup),
          fToken(token),
          fHoldsPriceFile(holdsPriceFile),
          fCursor(setup.Type, setup.LastID),
          fParser(setup.Type, setup.Query),
          fSinceLastID(setup.SinceLastID)
    {
    }

    /// From the job's thread, at any time.
    void OfferSearches(TSearchEntries searches)
    {
        const std::scoped_lock lock(fOfferedLock);
        fOffered = std::move(searches);
    }

    /// `onArriving` hears on this thread of each part of the answer that arrives.
    TOutcome Execute(std::optional<bool> mayUsePriceFile, const std::function<void()>& onArriving,
                     const std::stop_token& stop)
    {
        if (mayUsePriceFile)
            UsePriceFile(*mayUsePriceFile);
        TakeOfferedSearches();
        if (!fParser.HasSearches())
            return {.Wait = PollPause(fSetup.Type), .LastID = fCursor.LastID(), .SinceLastID = fSinceLastID};

        if (!fHTTP)
            fHTTP.emplace(fSetup.IPv6.Confirm(fSetup.Network, stop));
        const THTTPRequest request{.URL = PollAddress(fSetup.Query, fSetup.Type, fCursor.LastID()),
                                   .UserAgent = fToken.UserAgent(),
                                   .OnArrival = onArriving};
        const THTTPAnswer answer = fHTTP->HTTPMethod(request, stop);
        const TPoll poll = fCursor.Take(answer);
        // The answer may hold offers that arrived after a search was saved.
        TakeOfferedSearches();
        std::vector<TAcceptedOffer> offers = fParser.ParseData(poll.Items, stop);
        const auto resent = static_cast<int>(DropResent(offers, poll.MovesOn));
        const TParseCounts counts{static_cast<int>(poll.Items.size()) - resent, static_cast<int>(offers.size()),
                                  fSetup.Type};
        return {.Offers = std::move(offers),
                .Counts = counts,
                .WantsNewKeys = poll.WantsNewKeys,
                .Wait = poll.Wait,
                .LastID = fCursor.LastID(),
                .SinceLastID = fSinceLastID,
                .Asked = true,
                .Answered = poll.IsUsable};
    }

private:
    /// Drops the offers that were handed over since the last usable last id, and answers how many.
    size_t DropResent(std::vector<TAcceptedOffer>& offers, bool movesOn)
    {
        const size_t resent = fSinceLastID.empty() ? 0 : std::erase_if(offers, [this](const TAcceptedOffer& accepted) {
            return fSinceLastID.contains(accepted.Offer.IntID);
        });
        if (movesOn)
            fSinceLastID.clear();
        else
            std::ranges::for_each(
                offers, [this](const TAcceptedOffer& accepted) { fSinceLastID.insert(accepted.Offer.IntID); });
        return resent;
    }

    void TakeOfferedSearches()
    {
        std::optional<TSearchEntries> offered;
        {
            const std::scoped_lock lock(fOfferedLock);
            offered = std::exchange(fOffered, std::nullopt);
        }
        if (offered)
            fParser.SetSearches(*offered);
    }

    void UsePriceFile(bool mayUse)
    {
        if (mayUse && !fSetup.StatFolder.isEmpty()) {
            fParser.LoadPriceHistory(fSetup.StatFolder);
        } else {
            fParser.UnloadPriceHistory();
            fHoldsPriceFile = false;
        }
    }

    const TPollingSetup fSetup;
    const TRequestToken& fToken;
    std::atomic<bool>& fHoldsPriceFile;
    std::optional<TVURHTTP> fHTTP;
    TFeedCursor fCursor;
    TDataParser fParser;
    std::mutex fOfferedLock;
    std::optional<TSearchEntries> fOffered;
    /// The feed ids handed over since the last answer whose last id could be asked from.
    QSet<QString> fSinceLastID;
};

TPollingJob::TPollingJob(const TPollingSetup& setup, const TRequestToken& token, std::atomic<bool>& holdsPriceFile,
                         TVURBGWorker& pool, IClock& clock, IFeedSink& sink, TServiceReach& reach)
    : fHoldsPriceFile(holdsPriceFile),
      fPool(pool),
      fSink(sink),
      fReach(reach),
      fClock(clock),
      fPoller(std::make_shared<TPoller>(setup, token, holdsPriceFile)),
      fHandedOverLastID(setup.LastID),
      fHandedOverSinceLastID(setup.SinceLastID),
      fWait(clock, [this] { Poll(); })
{
}

TPollingJob::~TPollingJob()
{
    fReach.Forget(this);
}

void TPollingJob::SetSearches(TSearchEntries searches)
{
    fPoller->OfferSearches(std::move(searches));
}

void TPollingJob::Poll()
{
    // Said before the poll opens the file, so that nobody replaces it in between.
    if (fMayUsePriceFile.value_or(false))
        fHoldsPriceFile = true;
    fReach.PollBegins(this);
    fPool.Run(
        this,
        [poller = fPoller, mayUsePriceFile = std::exchange(fMayUsePriceFile, {}), onArriving = ArrivalReport()](
            const std::stop_token& stop) { return poller->Execute(mayUsePriceFile, onArriving, stop); },
        [this](const TOutcome& outcome) { HandOver(outcome); });
}

std::function<void()> TPollingJob::ArrivalReport()
{
    // An answer that comes within a moment needs no word, and one a moment is enough for the patience: a quick poll
    // gives the thread of the window nothing to do for it.
    return [&pool = fPool, &clock = fClock, alive = QPointer(this),
            told = std::make_shared<std::atomic<std::chrono::milliseconds>>(fClock.Ticks())] {
        const std::chrono::milliseconds now = clock.Ticks();
        if (std::chrono::milliseconds last = *told;
            now - last < ArrivalWordGap || !told->compare_exchange_strong(last, now))
            return;
        pool.Post([alive] {
            if (alive)
                alive->fReach.PollArrives(alive.data());
        });
    };
}

void TPollingJob::HandOver(const TOutcome& outcome)
{
    fReach.PollEnded(this, outcome.Asked, outcome.Answered);
    // The sink may stop the feed, which destroys this job.
    const QPointer alive(this);
    for (const TAcceptedOffer& accepted : outcome.Offers) {
        if (alive)
            fSink.NewDataEntry(accepted.Offer, accepted.Flags);
    }
    if (!alive)
        return;
    fHandedOverLastID = outcome.LastID;
    fHandedOverSinceLastID = outcome.SinceLastID;
    if (outcome.Counts.Counter > 0)
        fSink.CountNotify(outcome.Counts);
    if (alive && outcome.WantsNewKeys)
        fSink.ForceNewKeys();
    if (alive)
        fWait.StartOnce(outcome.Wait);
}
