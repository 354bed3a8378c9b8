#include "log.h"

VUR_LOGGING_CATEGORY(LogMarketplace, "marketplace")
