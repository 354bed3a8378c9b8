#pragma once

#include "base/result.h"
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

private:
    struct TModel
    {
        QString Name;
        bool IsForParallel = true;
    };

    TDBSearchesHandling() = default;

    QStringList ReadLookupList(const QString& table) const { return fTables.value(table); }

    QHash<QString, QStringList> fTables;
    QHash<QString, QList<TModel>> fModelsByMake;
};
