#pragma once

#include "db/db_price_history.h"
#include "model/data_entry.h"

/// The offer's `OldCosts`: the price that the history knows for its listing. Empty when it knows none, or the same.
QString PreviousPrice(const TDataEntry& offer, TDBPriceHistory& history);
