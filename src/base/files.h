#pragma once

#include "base/result.h"

#include <QByteArray>

enum class TFileAccess { Default, OwnerOnly };

TResult<QByteArray> ReadFile(const QString& path);

/// Replaces the file as a whole, creating its folder if need be. After a failure the old file is still intact.
TStatus WriteFile(const QString& path, QByteArrayView content, TFileAccess access = TFileAccess::Default);

/// Moves `source` over `target` in one step, so that `target` is never missing or half written.
TStatus ReplaceFile(const QString& source, const QString& target);

/// Removes the temporary files that writes of `path` left beside it when they were cut off. Only the one process that
/// writes the file may call it.
void RemoveUnfinishedWrites(const QString& path);
