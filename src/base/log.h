#pragma once

#include <QLoggingCategory>

/// Defines a folder's logging category. It is silent until QT_LOGGING_RULES switches it on, say "vur.*=true".
#define VUR_LOGGING_CATEGORY(variable, folder) Q_LOGGING_CATEGORY(variable, "vur." folder, QtCriticalMsg)

Q_DECLARE_LOGGING_CATEGORY(LogBase)
