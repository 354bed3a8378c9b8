#pragma once

#include "platform/platform.h"

#include <sys/types.h>

/// Starts the program at `path` by itself, with `arguments` as they are and `mask` as its umask, and answers whether
/// the system ran it: a program that it cannot run (no interpreter, another machine's, no program at all) is no start.
TStart StartDetached(const QString& path, const QStringList& arguments, mode_t mask);
