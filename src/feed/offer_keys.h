#pragma once

#include "lookup/convert_handling.h"
#include "model/data_entry.h"

#include <functional>

/// Puts the text of one key into an offer.
using TFill = std::function<void(TDataEntry&, const QString&)>;

/// What each key of an item means, by its name.
using TFills = QHash<QByteArray, TFill>;

/// The keys as the live feed means them for a category.
TFills FeedFills(TSearchEntryType type);

/// The keys of a car as the search service means them: its codes have texts of their own.
TFills SearchServiceFills(const TConvertHandling& codes);

/// The keys that an item of the live feed must have to become an offer, with blanks between them.
QByteArray FeedKeys(TSearchEntryType type);
QByteArray SearchServiceKeys();

/// Keeps the text as it was sent.
TFill AsSent(QString TDataEntry::*member);

/// The services date an offer when they pass it on, this long after they found it.
inline constexpr std::chrono::milliseconds ServiceDelay(6000);
