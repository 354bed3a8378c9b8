#pragma once

#include "model/data_entry.h"
#include "model/search_entry.h"

// Believable offers and searches of every category. The same arguments always give the same value; different numbers
// give different ids. Dates lie shortly before the start of `TFakeClock`.

/// An offer with a telephone number and a picture address, but no picture, marks or history. Auctions included.
TDataEntry SampleOffer(TSearchEntryType type = sePKW, int number = 0);

/// The offers numbered from 0.
TDataEntries SampleOffers(TSearchEntryType type, int count);

/// An active search for the vehicle of the offer with the same number.
TSearchEntry SampleSearch(TSearchEntryType type = sePKW, int number = 0);

/// A JPEG of a drawn car.
QByteArray SamplePicture(int number = 0);
