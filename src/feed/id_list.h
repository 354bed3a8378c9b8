#pragma once

#include "model/search_query.h"

#include <optional>

/// What the three "%s" of a download link stand for.
struct TLinkAccount
{
    QString Server;
    QString UserName;
    QString Password;
};

/// One download for each id of the data service's older XML list; nothing when `source` is no such list. The links
/// hold the password, so they must not be logged.
std::optional<TMarketplaceResults> IntParseResults(const QString& preLink, const TLinkAccount& account,
                                                   const QString& source, const TSearchQuery& query);
