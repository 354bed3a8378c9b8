#pragma once

#include "settings/server_data.h"

// Whose address this is. An empty base address has none below it.

/// Whether `address` has the origin of `base`, and its path or one below it.
bool IsBelow(const QString& address, const QString& base);

/// Whether an address belongs to a marketplace's site, which takes in all hosts of its domain.
bool IsOnSite(const QString& address, const TServerData& servers, TMarketplace marketplace);

/// The domain of a marketplace's site: its host without "www.", "m." or "suchen.".
QString SiteDomain(const TServerData& servers, TMarketplace marketplace);

/// Whether a page that asks for a new window may have its own pane for it: dealers' home pages on Mobile, and maps.
bool OpensInPane(const QString& address, const TServerData& servers);
