#pragma once

#include "base/log.h"
#include "model/category.h"

Q_DECLARE_LOGGING_CATEGORY(LogFeed)

/// How the diagnostic log names a category's polling job and a dropped item of its parser. An empty name writes no
/// line of its own.
struct TFeedLogNames
{
    QLatin1StringView Job;
    QLatin1StringView DroppedItem;
};

TFeedLogNames FeedLogNamesOf(TSearchEntryType type);
