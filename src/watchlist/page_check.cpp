/*
 * Checks a parked offer against its marketplace page and reports the result as a finding.
 * PauseBeforeCheck says whether and after what delay to ask; CheckPage takes that delay, fetches
 * the page and leaves the reading to FindingOnPage. PriceFromHistory needs no page at all. The
 * findings keep the default source, Page, so ApplyFinding acts on them only when they bring news.
 */
#include "page_check.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "base/worker_pool.h"
#include "marketplace/marketplace_rules.h"

#include <QRandomGenerator>

namespace {

struct TPacing
{
    TMarketplace Marketplace;
    /// How long an offer is left alone after an update.
    std::chrono::minutes Rest;
    /// The pause grows by a random share of this.
    std::chrono::milliseconds Spread;
};

constexpr TPacing Pacings[] = {{mpMobile, 240min, 1700ms}, {mpAutoScout24, 0min, 500ms}};
constexpr auto LeastPause = 750ms;
/// A younger offer may not have its page yet, and would be taken for deleted.
constexpr auto LeastAge = 5min;

bool IsWithin(const QDateTime& time, const QDateTime& now, std::chrono::minutes span)
{
    // The distance counts in both directions, so a time slightly ahead of now is near too. An
    // invalid time is never within, and neither is any time for a span of zero, which is how a
    // rest of 0min switches the rest off.
    return time.isValid() && std::chrono::milliseconds(std::abs(time.msecsTo(now))) < span;
}

QString NormalizePrice(QString price)
{
    // Makes differently written prices comparable: "12.500" becomes "12500".
    return price.remove(u'.').remove(u',').remove(u' ');
}

} // namespace

std::optional<std::chrono::milliseconds> PauseBeforeCheck(const TDataEntry& offer, const QDateTime& now)
{
    const TPacing* pacing = std::ranges::find(Pacings, offer.Marketplace, &TPacing::Marketplace);
    // A marketplace without a pacing entry is asked without delay.
    if (pacing == std::end(Pacings))
        return 0ms;
    if (IsWithin(offer.Date, now, LeastAge) || IsWithin(offer.LastUpdate, now, pacing->Rest))
        return std::nullopt;
    // bounded() leaves out its upper limit, so the pause is 750 to 2449 ms for mpMobile and 750 to
    // 1249 ms for mpAutoScout24.
    return LeastPause + 1ms * QRandomGenerator::global()->bounded(qint64{pacing->Spread.count()});
}

std::optional<TFinding> PriceFromHistory(const TDataEntry& offer)
{
    const bool lacksPrice = offer.Costs.isEmpty() || NormalizePrice(offer.Costs) == UnknownPrice;
    if (offer.Marketplace != mpMobile || !lacksPrice || offer.PriceHistory.Items.isEmpty())
        return std::nullopt;
    return TFinding{.Price = QString::number(RoundHalfEven(offer.PriceHistory.Items.front().Price))};
}

TFinding FindingOnPage(const TDataEntry& offer, const TOfferPage& page)
{
    const TRecheckRule& rule = RulesOf(offer.Marketplace).Recheck;
    // Comes before the price, as a page that counts as gone is not searched for one.
    if (rule.IsGone(page))
        return {.IsDeleted = true};

    const QString price = rule.PriceOn(page);
    if (offer.Marketplace != mpAutoScout24)
        return {.Price = price};
    // An empty price means nothing learnt. ApplyFinding compares prices as text, so a stored
    // "12500" and a "12.500" on the page would otherwise pass for a price change.
    return {.Price = NormalizePrice(price) == NormalizePrice(offer.Costs) ? QString() : NormalizePrice(price)};
}

TFinding CheckPage(const TDataEntry& offer, const QString& address, std::chrono::milliseconds pause,
                   const THTTPOptions& options, const std::stop_token& stop)
{
    // When stopped, the default finding has neither a deletion nor a price, so applying it changes
    // nothing.
    if (!SleepFor(pause, stop))
        return {};
    return FindingOnPage(offer, FetchPage(address, RulesOf(offer.Marketplace).Recheck.Request, options, stop));
}
