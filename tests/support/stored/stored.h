#pragma once

#include "db/db_handling.h"

#include <optional>

// What tests read back from the user database to see what was stored. The program itself never asks for single rows.

/// The row `id` of a category's offers, parked or not.
std::optional<TDataEntry> StoredOffer(TDBHandling& db, TSearchEntryType type, int id);

/// The number of a category's parked rows.
int StoredParkedCount(TDBHandling& db, TSearchEntryType type);

/// The number of a category's unparked rows, deleted ones included.
int StoredUnparkedCount(TDBHandling& db, TSearchEntryType type);

std::optional<TSearchEntry> StoredSearch(TDBHandling& db, TSearchEntryType type, int id);

/// Whether the search import marked this search.
bool IsStoredSearchInit(TDBHandling& db, TSearchEntryType type, int id);
