#pragma once

#include "base/lite_db.h"
#include "model/category.h"
#include "model/marketplace.h"

/// The previous prices of one category's vehicles, from the file that the price definitions bring. It is for one
/// thread at a time, and keeps the file open while it lives.
class TDBPriceHistory
{
public:
    /// A missing or damaged file is replaced by an empty one. Auctions have none.
    TDBPriceHistory(const QString& statFolder, TSearchEntryType type);

    /// The recorded price of a vehicle id from `ExtractVID`; 0 when there is none.
    double GetOldPrice(const QString& vehicleId, TMarketplace marketplace);

private:
    std::unique_ptr<TLiteDB> fDB;
};
