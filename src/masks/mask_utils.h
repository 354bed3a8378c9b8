#pragma once

#include "base/files.h"
#include "base/result.h"
#include "model/search_entry.h"

#include <QDateTime>

/// The .vd file that carries car searches from one installation to another; docs/search-files.md describes it.
namespace TMaskUtils {

/// After a failure an existing file is still intact.
TStatus ExportSearchmasks(const TSearchEntries& searches, const QString& outputFile, const QDateTime& now,
                          TFileAccess access = TFileAccess::Default);

/// The searches of a file, numbered from 0. A file that is broken anywhere gives none.
TResult<TSearchEntries> ParseSearchmasks(const QString& inputFile);

} // namespace TMaskUtils
