#pragma once

#include "model/data_entry.h"

/// What a re-check has learnt about a parked offer.
struct TFinding
{
    enum TSource { Service, Page };

    TSource Source = Page;
    bool IsDeleted = false;
    /// Empty, "0" and "0000" say that it has learnt none.
    QString Price;

    bool operator==(const TFinding&) const = default;
};

enum class TFindingEffect {
    /// Nothing that is worth storing.
    None,
    /// A deleted listing is back at its old price.
    Relisted,
    /// It is deleted or has another price, which the dealer is to hear of.
    News,
};

/// Writes a finding into an offer. The service's word always holds and counts as an update. A page counts only when it
/// has news, as many still answer for a listing that is gone.
TFindingEffect ApplyFinding(TDataEntry& offer, const TFinding& finding, const QDateTime& now);

/// What stands for the price of an offer whose price is not known.
inline const QString UnknownPrice = QStringLiteral("0000");
