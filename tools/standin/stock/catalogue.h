#pragma once

#include "stock/listing.h"

#include <span>

/// A model as it left the factory. Makes and car models are spelled as the search masks spell them.
struct TModel
{
    const char* Make;
    const char* Name;
    /// What a title may add, as "a|b|c". "TDI" and its like make a diesel, "Elektro" an electric vehicle.
    const char* Versions;
    /// The id of its body type.
    int Build;
    int NewPrice;
    int Kilowatts = 0;
    /// The permissible weight in kilograms; of a motorbike, the cubic capacity.
    int Size = 0;
    /// How many years ago the first one was built, at most.
    int Years = 16;
};

std::span<const TModel> ModelsOf(TCategory category);

/// How the vehicles of a category are used and described.
struct TCategoryTraits
{
    /// Of all but cars, whose shape follows their body type.
    TShape Shape;
    /// 0 for what has no engine.
    int KilometersPerYear;
    /// The percentage of its value that a vehicle keeps from one year to the next.
    int KeepsPercent;
    int PrivatePercent;
    /// The marketplaces' numbers, as "a|b|c".
    const char* Marketplaces;
    /// The keys of its items beyond those that all have, with blanks between them.
    const char* Keys;
};

const TCategoryTraits& TraitsOf(TCategory category);
