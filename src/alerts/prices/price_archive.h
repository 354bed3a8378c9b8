#pragma once

#include "base/result.h"

#include <stop_token>

/// Replaces the price files in `folder` by the members "*.dat" of a ZIP archive, once all of them have been unpacked
/// without a fault. A member whose name leads into another folder is skipped. Blocks, so it is for worker threads.
TStatus ExtractDefinitions(const QByteArray& archive, const QString& folder, const std::stop_token& stop);
