#pragma once

#include "model/data_entry.h"

// Each parser writes what it finds on a page into the offer and leaves all else as it was. For any thread.

using TPageParser = void (*)(const QString& page, TDataEntry& offer);

/// The price, the description and one more number.
void ParseAutoscoutData(const QString& page, TDataEntry& offer);

/// The price.
void ParseKleinanzeigenData(const QString& page, TDataEntry& offer);

/// One more number.
void ParseQuokaData(const QString& page, TDataEntry& offer);

/// A number in place of those that the offer had.
void ParseWebMobil24Data(const QString& page, TDataEntry& offer);

/// A whole car from Mobile's print view, which came from `address`.
void ParseMobileDocumentOld(const QString& page, TDataEntry& offer, const QString& address, const QDateTime& now);

/// A whole offer from AutoScout24's print view, but for `IntID` and `URL`, which that page does not tell.
void ParseAutoscoutDocument(const QString& page, TDataEntry& offer, const QDateTime& now);

/// Normalises a number from a page and appends it, unless it is empty or listed already.
void AddPhoneNumber(TDataEntry& offer, const QString& number);
