#pragma once

#include "base/log.h"

/// A critical message here means a missing text or icon, and fails the widget test that causes it.
Q_DECLARE_LOGGING_CATEGORY(LogUi)
