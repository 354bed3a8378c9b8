#pragma once

#include "model/data_entry.h"

#include <span>
#include <variant>

/// A field of an offer under the name it has in stored files.
struct TOfferField
{
    const char* Name;
    std::variant<QString TDataEntry::*, bool TDataEntry::*, int TDataEntry::*, double TDataEntry::*,
                 QDateTime TDataEntry::*, QStringList TDataEntry::*, TMarketplace TDataEntry::*,
                 TOfferors TDataEntry::*, TPriceHistory TDataEntry::*, TCommentReminder TDataEntry::*>
        Member;
};

/// The fields that every offer has, but for its picture.
std::span<const TOfferField> CommonFields();

/// The fields that a category adds.
std::span<const TOfferField> CategoryFields(TSearchEntryType type);

/// Whether a category uses one of the vehicle or equipment fields: `HasField(seBike, &TDataEntry::CA)`.
bool HasField(TSearchEntryType type, const decltype(TOfferField::Member)& member);
