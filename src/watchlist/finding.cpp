/*
 * Decides whether a finding changes an offer, writes it in and reports how much that matters.
 */
#include "finding.h"

#include "base/numbers.h"

namespace {

// False for the texts that stand for no price, so that they never overwrite a known one.
bool IsPrice(const QString& text)
{
    return !text.trimmed().isEmpty() && text != u"0" && text != UnknownPrice;
}

void ChangePrice(TDataEntry& offer, const QString& price, const QDateTime& now)
{
    if (offer.Costs != UnknownPrice)
        offer.PriceHistory.Add(NumberOrZero(offer.Costs), now);
    // An offer without an earlier price gets the new one as its old price too, so the two don't
    // differ.
    offer.OldCosts = offer.Costs.isEmpty() ? price : offer.Costs;
    offer.Costs = price;
}

} // namespace

TFindingEffect ApplyFinding(TDataEntry& offer, const TFinding& finding, const QDateTime& now)
{
    const bool hasNewPrice = IsPrice(finding.Price) && finding.Price != offer.Costs;
    const bool isNews = hasNewPrice || (finding.IsDeleted && !offer.IsDeleted);
    if (!isNews && finding.Source == TFinding::Page)
        return TFindingEffect::None;

    const bool wasDeleted = std::exchange(offer.IsDeleted, finding.IsDeleted);
    offer.LastUpdate = now;
    if (hasNewPrice)
        ChangePrice(offer, finding.Price, now);

    if (isNews)
        return TFindingEffect::News;
    // Without news the offer can't have just become deleted, so a changed flag means that it is
    // listed again.
    return wasDeleted == offer.IsDeleted ? TFindingEffect::None : TFindingEffect::Relisted;
}
