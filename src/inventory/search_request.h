#pragma once

#include "lookup/geo_handling.h"
#include "model/search_entry.h"

#include <chrono>

// The JSON bodies that ask the search service for the cars of a search.

/// For those on sale now, as far back as the search's `DaysOld` says.
QByteArray InventoryRequest(const TSearchEntry& search, int sortingOrder, const TGeoHandling& geo);

/// For those that were listed lately.
QByteArray PastRequest(const TSearchEntry& search, std::chrono::minutes timespan, const TGeoHandling& geo);

/// How far back a request may reach: one day, or three when extended. No time at all stands for one day.
std::chrono::minutes CorrectedTimespan(std::chrono::minutes wanted, bool isExtended);
