/*
 * Defines `LogDB`, the logging category with the name "db".
 */
#include "log.h"

VUR_LOGGING_CATEGORY(LogDB, "db")
