#include "log.h"

VUR_LOGGING_CATEGORY(LogMasks, "masks")
