/*
 * Gives LogBase its one definition, under the name "vur.base".
 */
#include "log.h"

VUR_LOGGING_CATEGORY(LogBase, "base")
