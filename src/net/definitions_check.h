#pragma once

#include "net/http.h"

/// Whether the definitions host has other price definitions than those whose checksum `checksumFile` holds. True
/// without a usable local checksum, false when the host does not say. Blocks, so it is for worker threads.
bool PriceDefinitionsNewAvailible(const QString& checksumFile, const QString& definitionsAddress,
                                  const THTTPOptions& options, const std::stop_token& stop);
