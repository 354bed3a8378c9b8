#pragma once

#include "model/data_entry.h"

// How documents read an offer's texts. For any thread.

/// A word is a run of letters, digits, "_" and "-". Empty when the text has none.
QString FirstWord(const QString& text);

/// "12.500" or "12.500,50". A text that is no price stays as it is. `noCents` follows a price in whole euros.
QString PrintedPrice(const QString& costs, const QString& noCents = {});

/// False for the build, mileage or fuel of a category that has none.
bool IsPrintedFor(TSearchEntryType type, QString TDataEntry::*field);

/// The offer without the fields that are not printed for its category.
TDataEntry PrintedFields(TDataEntry offer);
