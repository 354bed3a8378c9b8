/*
 * Declares the logging category `LogDB` for the sources that include it.
 */
#pragma once

#include "base/log.h"

Q_DECLARE_LOGGING_CATEGORY(LogDB)
