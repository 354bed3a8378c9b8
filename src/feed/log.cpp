#include "log.h"

VUR_LOGGING_CATEGORY(LogFeed, "feed")

TFeedLogNames FeedLogNamesOf(TSearchEntryType type)
{
    static constexpr TPerCategory<TFeedLogNames> names = {{
        {},
        {QLatin1StringView("Tumbril"), {}},
        {QLatin1StringView("TruckSmall"), {}},
        {QLatin1StringView("TruckBig"), QLatin1StringView("Error TruckBig")},
        {QLatin1StringView("Trailer"), QLatin1StringView("Error Trailer")},
        {QLatin1StringView("Tractor"), QLatin1StringView("Error Tractor")},
        {QLatin1StringView("Camper"), QLatin1StringView("Error Camper")},
        {QLatin1StringView("Bike"), QLatin1StringView("Error Bike")},
    }};
    return IsVehicleCategory(type) ? names[type] : TFeedLogNames{};
}
