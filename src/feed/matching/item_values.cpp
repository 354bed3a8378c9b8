/*
 * Gives each key a fixed place and reads items into those places; keys must be registered before
 * Read, whose result covers only those known by then.
 */
#include "item_values.h"

#include "base/json.h"

size_t TItemKeys::PlaceOf(const char* key)
{
    const size_t place = std::ranges::find(fKeys, QLatin1String(key)) - fKeys.begin();
    if (place == fKeys.size())
        fKeys.emplace_back(key);
    return place;
}

TItemValues TItemKeys::Read(const QJsonObject& item) const
{
    TItemValues values;
    values.reserve(fKeys.size());
    for (const QLatin1String key : fKeys) {
        const QJsonValue value = item.value(key);
        const QString text = JsonText(value);
        // A JSON null counts as present, since only a missing key is undefined.
        values.push_back({!value.isUndefined(), text, text.toInt()});
    }
    return values;
}
