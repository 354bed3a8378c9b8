#pragma once

#include "model/search_entry.h"

/// An active saved search that leaves every criterion open, as a new mask would store it.
TSearchEntry OpenSearch(TSearchEntryType type, int id = 1);
