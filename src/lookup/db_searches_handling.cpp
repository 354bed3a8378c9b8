#include "db_searches_handling.h"

#include "base/text.h"
#include "lookup/lookup_file.h"
#include "lookup/searches_handling.h"
#include "lookup/table_names.h"
#include "model/search_entry.h"

#include <algorithm>

namespace {

QString MakeTable(TSearchEntryType category)
{
    return CategoryTable(category, "_manufacturers");
}

QStringList ListTables()
{
    QStringList tables = {
        "price",     "kilometer",      "power",       "radius",        "offeror",
        "crashcars", "vattypes",       "color",       "gear",          "fuel",
        "axes",      "cubic_capacity", "totalweight", "emissionclass", "climatisationtypes",
        "countries",
    };
    for (const TSearchEntryType category : VehicleCategories)
        tables << MakeTable(category) << BodyTypeTable(category);
    return tables;
}

enum class TRank { All, Family, Single };

TRank MakeRank(const QString& name)
{
    return name == AllMakes ? TRank::All : TRank::Single;
}

TRank ModelRank(const QString& name)
{
    const bool isFamily = name.contains("alle", Qt::CaseInsensitive) || name.contains("reihe", Qt::CaseInsensitive);
    return isFamily && name != AllMakes ? TRank::Family : MakeRank(name);
}

QStringList Sorted(QStringList names, TRank (*rank)(const QString&))
{
    std::ranges::stable_sort(names, {}, [&](const QString& name) { return std::pair(rank(name), name.toLower()); });
    return names;
}

} // namespace

TResult<TDBSearchesHandling> TDBSearchesHandling::Open(const QString& programFolder)
{
    TDBSearchesHandling lists;
    TLookupFile file(programFolder, "vurdata.db");
    for (const QString& table : ListTables()) {
        QStringList& names = lists.fTables[table];
        TDictionary& values = lists.fValues[table];
        file.Read(table, "name, value", [&](const TResultSet& row) {
            names.append(row.FieldAsString(0));
            values.insert(names.last(), row.FieldAsString(1));
        });
    }
    file.Read("pkw_models", "manufacturer, name, value, custval1 <> '1', custval1 = '2'", [&](const TResultSet& row) {
        lists.fModelsByMake[row.FieldAsString(0)].append(
            {row.FieldAsString(1), row.FieldAsString(2), row.FieldAsInteger(3) != 0, row.FieldAsInteger(4) != 0});
    });
    return file.Finish(std::move(lists));
}

QStringList TDBSearchesHandling::ReadCarlabels(TSearchEntryType category, bool orderByName) const
{
    const QStringList makes = ReadLookupList(MakeTable(category));
    return orderByName ? Sorted(makes, MakeRank) : makes;
}

QStringList TDBSearchesHandling::ReadModelsFromLabel(const QString& make, TSearchEntryType category, bool isParallel,
                                                     bool useAlphabeticalModelSort) const
{
    if (category != sePKW)
        return {};
    QStringList models;
    for (const TModel& model : fModelsByMake.value(make)) {
        if (!isParallel || model.IsForParallel)
            models << model.Name;
    }
    return useAlphabeticalModelSort ? Sorted(models, ModelRank) : models;
}

QStringList TDBSearchesHandling::ReadBuild(TSearchEntryType category) const
{
    return category == sePKW ? ReadLookupList(BodyTypeTable(category)) : QStringList();
}

QStringList TDBSearchesHandling::ReadCategories(TSearchEntryType category) const
{
    return category == sePKW ? QStringList() : ReadLookupList(BodyTypeTable(category));
}

QStringList TDBSearchesHandling::ReadDaysOld()
{
    return {AnyValue, "seit 1 Tag", "seit 2 Tagen", "seit 3 Tagen", "seit 7 Tagen", "seit 14 Tagen", "seit 30 Tagen"};
}

QStringList TDBSearchesHandling::ReadSortingFilter()
{
    return {"Preis", "Alter (Nur Mobile)"};
}

QString TDBSearchesHandling::CarlabelToID(const QString& text, TSearchEntryType category) const
{
    return fValues.value(MakeTable(category)).value(text);
}

QString TDBSearchesHandling::ModelToID(const QString& make, const QString& text, TSearchEntryType category,
                                       bool fromParallel) const
{
    if (category != sePKW)
        return text;
    const QList<TModel> models = fModelsByMake.value(make);
    const auto model = std::ranges::find(models, text, &TModel::Name);
    if (model == models.end())
        return {};
    return fromParallel && model->IsParallelByName ? model->Name : model->Value;
}

QString TDBSearchesHandling::BuildToID(const QString& text, TSearchEntryType category) const
{
    return LookupValue(BodyTypeTable(category), text);
}

QString TDBSearchesHandling::CategoryToID(const QString& text, TSearchEntryType category) const
{
    return category == sePKW ? QString() : BuildToID(text, category);
}

QString TDBSearchesHandling::PowerFromToID(const QString& text) const
{
    return text.contains("kW") ? TISearchesHandling::PowerFromToID(text) : LookupValue("power", text);
}

QString TDBSearchesHandling::EmissionClassToID(const QString& text) const
{
    return ReplaceFirst(LookupValue("emissionclass", text), ".0", {});
}

QString TDBSearchesHandling::CYFromToID(const QString& text)
{
    return SameText(text, AnyValue) ? QString() : text;
}

QString TDBSearchesHandling::DaysOldToID(const QString& text)
{
    return TISearchesHandling::DaysOldToID(text);
}

QString TDBSearchesHandling::LookupValue(const QString& table, const QString& text) const
{
    return SameText(text, AnyValue) ? QString() : fValues.value(table).value(text);
}
