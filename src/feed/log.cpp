#include "log.h"

VUR_LOGGING_CATEGORY(LogFeed, "feed")
