#include "log.h"

VUR_LOGGING_CATEGORY(LogTelephony, "telephony")
