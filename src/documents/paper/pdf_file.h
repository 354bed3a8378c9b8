#pragma once

#include "base/files.h"
#include "documents/paper/paper.h"

/// Writes real text in embedded fonts. A file that is already there is replaced, but only by a complete one. For any
/// thread.
TStatus WritePdf(const TPaperDocument& document, const QString& path, TFileAccess access = TFileAccess::Default);
