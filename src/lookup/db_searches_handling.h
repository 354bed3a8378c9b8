#pragma once

#include "base/result.h"
#include "lookup/built_in.h"
#include "model/category.h"

#include <QHash>
#include <QStringList>

/// The choices that the search masks offer, from data/vurdata.db. A new search starts with the first entry of a list.
/// Immutable and cheap to copy; for any thread.
class TDBSearchesHandling
{
public:
    /// Reads the whole file, so that a missing or damaged one is an error here and never an empty list later.
    static TResult<TDBSearchesHandling> Open(const QString& programFolder);

    /// The makes of a category, "Alle" first.
    QStringList ReadCarlabels(TSearchEntryType category, bool orderByName = true) const;

    /// The models of a make; only cars have any. Sorted, "Alle" is followed by the families and then the single models.
    /// `isParallel` leaves out those that are marked as unknown to the inventory search.
    QStringList ReadModelsFromLabel(const QString& make, TSearchEntryType category, bool isParallel = false,
                                    bool useAlphabeticalModelSort = true) const;

    /// The body types of cars, and those of the seven other categories.
    QStringList ReadBuild(TSearchEntryType category) const;
    QStringList ReadCategories(TSearchEntryType category) const;

    QStringList ReadFuel() const { return ReadLookupList("fuel"); }
    QStringList ReadCostsFrom() const { return ReadLookupList("price"); }
    QStringList ReadCostsTo() const { return ReadCostsFrom(); }
    QStringList ReadKilometerFrom() const { return ReadLookupList("kilometer"); }
    QStringList ReadKilometerTo() const { return ReadKilometerFrom(); }
    QStringList ReadPowerFrom() const { return ReadLookupList("power"); }
    QStringList ReadPowerTo() const { return ReadPowerFrom(); }
    QStringList ReadPostalRadius() const { return ReadLookupList("radius"); }
    QStringList ReadOfferor() const { return ReadLookupList("offeror"); }
    QStringList ReadCrashCars() const { return ReadLookupList("crashcars"); }
    QStringList ReadColors() const { return ReadLookupList("color"); }
    QStringList ReadGears() const { return ReadLookupList("gear"); }
    QStringList ReadAxes() const { return ReadLookupList("axes"); }
    QStringList ReadCAFrom() const { return ReadLookupList("cubic_capacity"); }
    QStringList ReadCATo() const { return ReadCAFrom(); }
    QStringList ReadTWFrom() const { return ReadLookupList("totalweight"); }
    QStringList ReadTWTo() const { return ReadTWFrom(); }
    QStringList ReadEmissonClass() const { return ReadLookupList("emissionclass"); }
    QStringList ReadClimatisationTypes() const { return ReadLookupList("climatisationtypes"); }
    QStringList ReadCountries() const { return ReadLookupList("countries"); }
    QStringList ReadVatTypes() const { return ReadLookupList("vattypes"); }
    static QStringList ReadDaysOld();
    static QStringList ReadSortingFilter();
    /// Years are typed in, so there is no list of them.
    static QStringList ReadConstructionYearFrom() { return {}; }
    static QStringList ReadConstructionYearTo() { return {}; }

    // The value that the file holds beside a display text; empty for "beliebig" and for a text that is not listed.
    // Matching and search requests use `TISearchesHandling` instead, which also reads what a user typed.
    QString CarlabelToID(const QString& text, TSearchEntryType category) const;
    /// Other categories have no models and keep the text. `fromParallel` gives the name of a model whose id is an
    /// expression, since the inventory search knows those by their names.
    QString ModelToID(const QString& make, const QString& text, TSearchEntryType category,
                      bool fromParallel = false) const;
    QString BuildToID(const QString& text, TSearchEntryType category) const;
    QString CategoryToID(const QString& text, TSearchEntryType category) const;
    QString CostsFromToID(const QString& text) const { return LookupValue("price", text); }
    QString CostsToToID(const QString& text) const { return CostsFromToID(text); }
    /// A text with "kW" is read as `TISearchesHandling` reads it; any other is looked up.
    QString PowerFromToID(const QString& text) const;
    QString PowerToToID(const QString& text) const { return PowerFromToID(text); }
    QString KMFromToID(const QString& text) const { return LookupValue("kilometer", text); }
    QString KMToToID(const QString& text) const { return KMFromToID(text); }
    QString FuelToID(const QString& text) const { return LookupValue("fuel", text); }
    QString GearToID(const QString& text) const { return LookupValue("gear", text); }
    QString ColorToID(const QString& text) const { return LookupValue("color", text); }
    QString ZipRadiusToID(const QString& text) const { return LookupValue("radius", text); }
    QString TWFromToID(const QString& text) const { return LookupValue("totalweight", text); }
    QString TWToToID(const QString& text) const { return TWFromToID(text); }
    QString CAFromToID(const QString& text) const { return LookupValue("cubic_capacity", text); }
    QString CAToToID(const QString& text) const { return CAFromToID(text); }
    QString AxesToID(const QString& text) const { return LookupValue("axes", text); }
    /// The stored "4.0" gives "4".
    QString EmissionClassToID(const QString& text) const;
    QString CountryToID(const QString& text) const { return LookupValue("countries", text); }

    // Years and listing ages have no table.
    static QString CYFromToID(const QString& text);
    static QString CYToToID(const QString& text) { return CYFromToID(text); }
    static QString DaysOldToID(const QString& text);

private:
    struct TModel
    {
        QString Name;
        QString Value;
        bool IsForParallel = true;
        bool IsParallelByName = false;
    };

    TDBSearchesHandling() = default;

    QStringList ReadLookupList(const QString& table) const { return fTables.value(table); }
    QString LookupValue(const QString& table, const QString& text) const;

    QHash<QString, QStringList> fTables;
    QHash<QString, TDictionary> fValues;
    QHash<QString, QList<TModel>> fModelsByMake;
};
