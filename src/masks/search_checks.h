#pragma once

#include "model/search_entry.h"
#include "ui/messages.h"

#include <optional>

class TTranslationHandling;

/// Why a search cannot be saved.
struct TSearchFault
{
    Msg Message;
    /// The name of the range that `Msg::ReversedRange` speaks of.
    std::optional<Msg> Range = {};

    QString Text(const TTranslationHandling& translation) const;

    bool operator==(const TSearchFault&) const = default;
};

/// The first fault of a search as a mask has filled it.
std::optional<TSearchFault> CheckSearch(const TSearchEntry& search);

enum class TEqualDates { Refused, Allowed };

// Parts of that check: radius and postal code go together, and the first range that is reversed.
std::optional<TSearchFault> CheckRadius(const TSearchEntry& search);
std::optional<TSearchFault> CheckRanges(const TSearchEntry& search, TEqualDates equalDates);

/// Whether a range of prices, kilometres or power texts is reversed. One with an open end never is.
bool HasLogicalErrors(const QString& from, const QString& to);
/// The text without its dots, which in a price or a mileage only separate the thousands.
QString RemoveDots(QString text);
