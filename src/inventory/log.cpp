#include "log.h"

VUR_LOGGING_CATEGORY(LogInventory, "inventory")
