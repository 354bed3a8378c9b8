#pragma once

#include "db/db_price_history.h"
#include "lookup/convert_handling.h"
#include "lookup/geo_handling.h"
#include "model/data_entry.h"

/// Reads car offers that need no matching. It belongs to one thread, and keeps the cars' price file open while it
/// lives.
class TKFZParser
{
public:
    TKFZParser(TConvertHandling codes, const QString& statFolder);

    /// The offers in an answer of the search service; an element that cannot be read is left out. Nothing when the
    /// answer is neither a JSON array nor "no-data".
    std::optional<TDataEntries> ParseJSON(const QByteArray& answer, TGeoPosition dealer, int seid,
                                          bool priceHistoryEnabled);

    /// The offers in the older positional text: "|" between records and ";" between fields. A record that is too short
    /// is left out. A text of one record is dated as the services date their items.
    TDataEntries ParseData(const QString& data, TGeoPosition dealer, int seid, const QDateTime& now) const;

private:
    TConvertHandling fCodes;
    TDBPriceHistory fPriceHistory;
};
