#pragma once

#include "model/data_entry.h"

#include <vector>

/// A piece of equipment, as it is named to people.
struct TEquipment
{
    bool TDataEntry::*Flag;
    /// The German word of mails and of the features text.
    const char* Word;
    /// The key of its translated caption in section [datalist].
    const char* CaptionKey;
};

/// Cards and mails each leave out some of a category's equipment.
enum class TEquipmentUse { All, Card, Mail };

/// The equipment that is named for a category, in order. Auctions have none.
const std::vector<TEquipment>& Equipment(TSearchEntryType type, TEquipmentUse use = TEquipmentUse::All);

/// The words for the equipment that the offer has.
QStringList EquipmentWords(const TDataEntry& offer, TEquipmentUse use = TEquipmentUse::All);

/// The offer's known key facts, such as first registration, mileage and power.
QStringList KeyFacts(const TDataEntry& offer);

/// The features text: "Klima, Navi, ABS".
QString GetFeaturesAsString(const TDataEntry& offer);
