#pragma once

#include "stock/dice.h"
#include "stock/listing.h"

/// Invents who sells a vehicle, and where: real postal codes, and telephone numbers that are reserved for fiction.
class TSellers
{
public:
    /// Fills in the seller of a listing that has its marketplace and its "offeror".
    void Invent(TListing& listing, TDice& dice);

private:
    /// The fields of one line of the postal positions.
    QStringList PickPlace(const QByteArray& country, TDice& dice);

    QHash<QByteArray, QByteArrayList> fPlacesByCountry;
};
