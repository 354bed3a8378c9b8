#include "log.h"

VUR_LOGGING_CATEGORY(LogNet, "net")
