#pragma once

#include "lookup/db_searches_handling.h"
#include "model/data_entry.h"
#include "model/search_entry.h"

// Criteria that find vehicles like a given one. Names are matched loosely, and what cannot be told stays open: the
// dealer has the last word in the mask or form.

/// A new, inactive search of the offer's category, with the highlight colour of a new mask.
TSearchEntry SearchFromOffer(const TDataEntry& offer, const TDBSearchesHandling& lists);

/// What the inventory form shows for a car.
TSearchEntry InventoryCriteriaFromOffer(const TDataEntry& car, const TDBSearchesHandling& lists);

/// What the inventory form takes over from a saved car search.
TSearchEntry InventoryCriteriaFromSearch(TSearchEntry search, const TDBSearchesHandling& lists);
