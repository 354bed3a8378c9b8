/*
 * Defines the logging category that the alert code passes to qCWarning.
 */
#include "log.h"

VUR_LOGGING_CATEGORY(LogAlerts, "alerts")
