#pragma once

#include "db/offer_store.h"
#include "db/search_store.h"

/// One connection to the user database, with its operations grouped by subject. It belongs to the thread that made it;
/// a worker opens its own on the same `DBPath`.
class TDBHandling
{
public:
    /// Opens the file, or creates an empty one. When that fails, `OpenStatus` says why and every operation fails too.
    /// `patience` is how long a statement waits for another connection's lock: `UIPatience` on the UI thread. A
    /// connection of the running program opens only an `Existing` file: one that was removed meanwhile stays missing,
    /// so that the next start offers the backups.
    TDBHandling(const QString& path, const IClock& clock, std::chrono::milliseconds patience = WorkerPatience,
                TLiteDB::TOpenMode mode = TLiteDB::TOpenMode::CreateUTF16);

    TStatus OpenStatus() const;

    /// Creates missing tables and appends missing columns, as far as it can; once at the start of a run. When it had to
    /// create a table of offers or searches, it also stores an example search around the dealer's postal code. Fails
    /// only when it cannot read what the file holds; a step that fails is logged and passed over.
    TStatus CheckDBStructure(const QString& postalCode);
    /// Whether that check found none of the tables of offers or searches, so that all of them are new.
    bool IsNew() const { return fIsNew; }

    /// Runs many operations all or nothing, and much faster than one by one. Other connections wait meanwhile.
    TStatus Transaction(const std::function<TStatus()>& work) { return DB.Transaction(work); }

    const QString DBPath;
    TLiteDB DB;
    TStoredLayout Layout;
    TSeenOffers Seen;
    TOfferStore Offers;
    TSearchStore Searches;

private:
    bool fIsNew = false;
};
