/*
 * Looks up the listing's older price and gives it as text unless its whole part equals the current
 * costs.
 */
#include "previous_price.h"

#include "base/numbers.h"

#include <cmath>

QString PreviousPrice(const TDataEntry& offer, TDBPriceHistory& history)
{
    const double price = history.GetOldPrice(ExtractVID(offer.Marketplace, offer.GetURL()), offer.Marketplace);
    return price > 0 && offer.Costs != NumberToText(std::trunc(price)) ? NumberToText(price) : QString();
}
