/*
 * Decides from an offer's data and a server's answer what the pane shows, without touching the
 * pane itself. PlanClick picks the first page; once a page has loaded, GoneFrom tells whether the
 * marketplace has dropped the offer, and HasFallback whether the detail page may replace it.
 */
#include "page_rules.h"

#include "mainwindow/browser/sites.h"

namespace {

/// Until an offer is this old, the big marketplaces may not have its page yet.
constexpr int FreshSeconds = 120;

struct TGoneRule
{
    TMarketplace Marketplace;
    QList<int> StatusCodes;
    QStringList Phrases;
};

const TGoneRule GoneRules[] = {
    {mpMobile,
     {404, 410, 403},
     {"<p>Das Inserat ist derzeit leider nicht verfügbar.</p>",
      R"(<span class="h2">Dieses Fahrzeug ist vorübergehend nicht verfügbar</span>)", "Zugriff verweigert"}},
    {mpAutoScout24, {404, 410}, {R"(<h1 class="sc-font">Leider nicht mehr verfügbar</h1>)"}},
};

// The absolute difference also covers an offer dated slightly ahead of this clock: 119 s either
// way is fresh, 120 s is not.
bool IsFresh(const TDataEntry& offer, const QDateTime& now)
{
    return (offer.Marketplace == mpMobile || offer.Marketplace == mpAutoScout24) && !offer.HasChanged &&
           offer.Date.isValid() && std::abs(offer.Date.secsTo(now)) < FreshSeconds;
}

} // namespace

TClickPlan PlanClick(const TDataEntry& offer, TPageKind page, bool hasPane, const QDateTime& now)
{
    // Without a pane, only pgCars can still have data reloaded.
    if (!hasPane && page != pgCars)
        return {};

    if (IsFresh(offer, now)) {
        return {hasPane ? TClickPlan::DetailPage : TClickPlan::Nothing,
                offer.Marketplace == mpAutoScout24 && offer.Description.isEmpty()};
    }
    // With a pane, a ten-minute-old mpAutoScout24 offer without a number gives MarketplacePage and
    // a reload on pgCars, but no reload on pgParking.
    const bool lacksNumber =
        (offer.Marketplace == mpAutoScout24 || offer.Marketplace == mpQuoka) && offer.Telephone.isEmpty();
    return {hasPane ? TClickPlan::MarketplacePage : TClickPlan::Nothing,
            lacksNumber && page != pgParking && page != pgInventory};
}

TMarketplace GoneFrom(const TServerData& servers, const QString& address, int statusCode, const QString& html)
{
    // The site must match as well, so a 404 from elsewhere counts for nothing; a phrase counts
    // whatever the status, even 200.
    for (const TGoneRule& rule : GoneRules) {
        if (IsOnSite(address, servers, rule.Marketplace) &&
            (rule.StatusCodes.contains(statusCode) ||
             std::ranges::any_of(rule.Phrases, [&](const QString& phrase) { return html.contains(phrase); })))
            return rule.Marketplace;
    }
    return mpNone;
}

bool HasFallback(const TDataEntry& offer, TPageKind page)
{
    return page == pgParking || offer.Marketplace == mpMobile ||
           (offer.Marketplace == mpAutoScout24 && !(offer.IsParked && offer.IsDeleted));
}
