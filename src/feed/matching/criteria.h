#pragma once

#include "feed/matching/item_values.h"
#include "lookup/searches_handling.h"
#include "model/search_entry.h"

#include <functional>

/// One criterion of a saved search, with all its texts already turned into ids, numbers and expressions.
using TCheck = std::function<bool(const TItemValues&)>;

/// The criteria that a search sets, but for its make; the cheap ones come first. They add what they read to `keys`.
std::vector<TCheck> CompileCriteria(TSearchEntryType type, const TSearchEntry& search,
                                    const TISearchesHandling& lookups, TItemKeys& keys);
