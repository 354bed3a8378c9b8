#include "log.h"

VUR_LOGGING_CATEGORY(LogMainWindow, "mainwindow")
