#pragma once

#include "lookup/built_in.h"
#include "model/category.h"

/// Turns one display text of a saved search into the id that the feed and the search service use. It works from data
/// compiled into the program and never fails. Immutable and cheap to copy; for any thread.
class TISearchesHandling
{
public:
    TISearchesHandling();

    // Names count exactly as the masks spell them; any other text gives an empty id.
    QString CountryToID(const QString& text) const { return fCountries.value(text); }
    QString ColorToID(const QString& text) const { return fColors.value(text); }
    QString FuelToID(const QString& text) const { return fFuels.value(text); }

    // Likewise, but a category without such a list gets its text back: all but cars for the first two, the auctions
    // for the body type. data/README.md explains the forms of a model's id.
    QString ModelToID(const QString& make, const QString& text, TSearchEntryType category) const;
    QString ClimatisationTypeToID(const QString& text, TSearchEntryType category) const;
    QString BuildToID(const QString& text, TSearchEntryType category) const;

    /// Kilowatts: "75 kW (102 PS)" and "75" give "75", a text without a figure "0".
    static QString PowerFromToID(const QString& text);
    static QString PowerToToID(const QString& text) { return PowerFromToID(text); }

    /// Kilometres: "25 km" gives "25", "beliebig" an empty text, any other text without a figure "0".
    static QString ZipRadiusToID(const QString& text);

    /// "0" for exactly "beliebig", "2" for "Schaltgetriebe" and "1", the automatic, for everything else.
    static QString GearToID(const QString& text);

    /// "Euro 6" gives "6", a text without a figure an empty text.
    static QString EmissionClassToID(const QString& text);

    /// Kilograms: "3.5 t" gives "3500", a text without a figure "0".
    static QString TWToId(const QString& text);

    /// The text itself, or an empty one for "beliebig".
    static QString CCMToId(const QString& text);

    static QString KMFromToID(const QString& text) { return text; }
    static QString KMToToID(const QString& text) { return text; }

    /// Days: "seit 7 Tagen" gives "7", "beliebig" "0", any other text without a figure "1".
    static QString DaysOldToID(const QString& text);

private:
    TDictionary fCountries = BuiltInDictionary(BuiltInLists(), "countries");
    TDictionary fColors = BuiltInDictionary(BuiltInLists(), "color");
    TDictionary fFuels = BuiltInDictionary(BuiltInLists(), "fuel");
    TDictionary fCTypes = BuiltInDictionary(BuiltInLists(), "climatisationtypes");
    TDictionary fModelsPKW = BuiltInDictionary(BuiltInLists(), "pkw_models");
    TPerCategory<TDictionary> fBuilds;
};
