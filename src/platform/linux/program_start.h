#pragma once

#include "platform/platform.h"

#include <sys/types.h>

/// Starts the program at `path` by itself, with `arguments` as they are and `mask` as its umask. Answers 0 when the
/// system ran it, or why not, as an `errno`: a program that it cannot run (no interpreter, another machine's, no
/// program at all) is no start.
int StartDetached(const QString& path, const QStringList& arguments, mode_t mask);
