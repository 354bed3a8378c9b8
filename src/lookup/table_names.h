#pragma once

#include "model/category.h"

/// The name of one of a category's own lookup tables: "pkw" and "_manufacturers" give "pkw_manufacturers".
QString CategoryTable(TSearchEntryType category, const QString& ending);

/// The table of the body types that a search of this category can ask for.
QString BodyTypeTable(TSearchEntryType category);
