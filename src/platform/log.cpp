#include "log.h"

VUR_LOGGING_CATEGORY(LogPlatform, "platform")
