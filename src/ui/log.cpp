/*
 * Defines the logging category that the UI's messages go to.
 */
#include "log.h"

VUR_LOGGING_CATEGORY(LogUi, "ui")
