#pragma once

#include "site.h"
#include "stock/sellers.h"

#include <QDir>
#include <QFile>

#include <deque>

/// All the listings that the stand-in knows, so that every service speaks of the same vehicles. It serves their
/// pictures itself. Like every part of the site it is guarded by the site's lock; its references stay valid.
class TStock
{
public:
    explicit TStock(TSite& site);

    /// Invents and remembers a listing. `given` replaces values of its item, and a null removes the key; the addresses
    /// follow a given "platform" and "listingid".
    const TListing& Invent(TCategory category, const QDateTime& date, const QJsonObject& given = {});

    /// Oldest first, the removed ones included.
    const std::deque<TListing>& Listings() const { return fListings; }

    // Null for a listing that never was. A removed one is still found.
    const TListing* Find(const QString& feedID) const { return fByFeedID.value(feedID); }
    const TListing* Find(int marketplace, const QString& listingID) const;

    // Both are false for an unknown feed id.
    bool ChangePrice(const QString& feedID, int price);
    bool Remove(const QString& feedID);

    /// Keeps the listings in a file of the folder from run to run, before the first is invented: those of earlier runs
    /// are found again, with their pages and pictures, though the feed tells only the new ones. Throws when the file
    /// cannot be read or written.
    void KeepIn(const QDir& folder);

private:
    void Kept(const TListing& listing);
    QString PageAddress(const TListing& listing) const;
    TAnswer ServePicture(const TRequest& request) const;
    QJsonObject Control(const QJsonObject& order);

    const TSite& fSite;
    TDice fDice;
    TSellers fSellers;
    int fLastListingID;
    /// Feed ids must not repeat from run to run, or the program would take new offers for ones it has seen.
    const QString fRun = QString::number(QDateTime::currentSecsSinceEpoch());

    std::deque<TListing> fListings;
    /// Those of earlier runs, while they are kept.
    std::deque<TListing> fEarlier;
    QFile fKept;
    QHash<QString, TListing*> fByFeedID;
    QHash<std::pair<int, QString>, TListing*> fByListingID;
};

/// The category of a "dt"; nothing for any other number.
std::optional<TCategory> ToCategory(int number);
