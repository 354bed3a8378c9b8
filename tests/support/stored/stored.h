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

/// Writes another program's database over the file, in place, as a copy does: one in the text encoding that the engine
/// gives a new one, with a table of its own. Answers whether it could.
bool WriteOtherProgramsDatabaseOver(const QString& file);
