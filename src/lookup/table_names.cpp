#include "table_names.h"

QString CategoryTable(TSearchEntryType category, const QString& ending)
{
    static constexpr TPerCategory<const char*> Prefixes = {
        "pkw", "tumbril", "trucksmall", "truckbig", "trailer", "tractor", "camper", "bike",
    };
    return IsVehicleCategory(category) ? Prefixes[category] + ending : ending;
}

QString BodyTypeTable(TSearchEntryType category)
{
    return CategoryTable(category, category == sePKW ? "_extras_build" : "_extras_categories");
}
