/*
 * Passes a row only if every condition that is switched on holds; both methods share one minimum
 * text length, so they agree on when the text counts.
 */
#include "list_filter.h"

namespace {

constexpr qsizetype ShortestFilterText = 4;

} // namespace

bool TListFilter::Accepts(const TVURDataEntry& row) const
{
    const TDataEntry& offer = row.CarsData;
    // An active mask with an empty id list hides every row.
    return (!MasksFilterActive || MasksFilterList.contains(offer.SEID)) &&
           (FilterText.size() < ShortestFilterText || offer.CarLabel.contains(FilterText, Qt::CaseInsensitive)) &&
           (!FilterOnlyPriceChanges || row.CostsChanged) && (!FilterOnlyWithNumber || !offer.Telephone.isEmpty());
}

bool TListFilter::IsActive() const
{
    return MasksFilterActive || FilterText.size() >= ShortestFilterText || FilterOnlyPriceChanges ||
           FilterOnlyWithNumber;
}
