#pragma once

#include "marketplace/offer_page.h"
#include "watchlist/finding.h"

#include <optional>

// Looking a parked offer up on its marketplace. For any thread.

/// How long to wait before asking for an offer's page, so that its marketplace is not flooded. Nothing when it is not
/// to be asked at all just now.
std::optional<std::chrono::milliseconds> PauseBeforeCheck(const TDataEntry& offer, const QDateTime& now);

/// Mobile's pages are asked for no price, so an offer that has none gets the first of its history back.
std::optional<TFinding> PriceFromHistory(const TDataEntry& offer);

TFinding FindingOnPage(const TDataEntry& offer, const TOfferPage& page);

/// Waits, asks for the page and reads it. Blocks a worker thread, and returns at once on stop.
TFinding CheckPage(const TDataEntry& offer, const QString& address, std::chrono::milliseconds pause,
                   const THTTPOptions& options, const std::stop_token& stop);
