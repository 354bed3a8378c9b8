// Turns the text files of data/ into the three shipped databases and the source of the built-in dictionaries.

#include "outputs.h"

#include <QDir>

#include <iostream>

namespace {

const QString All = "Alle";

struct TSources
{
    TSourceSections Lists;
    TSourceSections BodyTypes;
    TSourceSections CarModels;
    TSourceSections Makes;
    TSourceSections Codes;
    std::vector<TPostalPosition> Positions;
};

TResult<TSources> ReadSources(const QDir& folder)
{
    TSources sources;
    for (const auto& [file, sections] : {std::pair{"lists.txt", &sources.Lists},
                                         {"body_types.txt", &sources.BodyTypes},
                                         {"car_models.txt", &sources.CarModels},
                                         {"makes.txt", &sources.Makes},
                                         {"codes.txt", &sources.Codes}}) {
        TResult<TSourceSections> read = ReadSections(folder.filePath(file));
        if (!read)
            return read.Error();
        *sections = std::move(*read);
    }
    TResult<std::vector<TPostalPosition>> positions = ReadPostalPositions(folder.filePath("postal_positions.csv"));
    if (!positions)
        return positions.Error();
    sources.Positions = std::move(*positions);
    return sources;
}

/// The sections with "Alle", which has no id, as their first row.
TSourceSections WithAll(TSourceSections sections)
{
    for (TSourceSection& section : sections)
        section.Rows.insert(section.Rows.begin(), {All, {}});
    return sections;
}

/// The shared lists and each category's body types, under the names of their tables.
TSourceSections ValueLists(const TSources& sources)
{
    TSourceSections lists = sources.Lists;
    for (const auto& [category, rows] : sources.BodyTypes)
        lists.push_back({category + (category == "pkw" ? "_extras_build" : "_extras_categories"), rows});
    return lists;
}

TSourceSections MakeLists(const TSources& sources)
{
    TSourceSections lists = sources.Makes;
    lists.push_back({"pkw", {}});
    for (const TSourceSection& make : sources.CarModels)
        lists.back().Rows.push_back({make.Name, make.Name});
    for (TSourceSection& list : lists)
        list.Name += "_manufacturers";
    return WithAll(lists);
}

void AddTables(std::vector<TTable>& tables, const TSourceSections& lists)
{
    for (const TSourceSection& list : lists) {
        tables.push_back({list.Name, {"ID INTEGER PRIMARY KEY", "name TEXT", "value TEXT"}, {}});
        for (const TSourceRow& row : list.Rows)
            tables.back().Rows.push_back({nullptr, row.Name, row.Value});
    }
}

std::vector<TTable> ListTables(const TSources& sources)
{
    TTable models{"pkw_models", {"name TEXT", "value TEXT", "manufacturer TEXT", "custval1 TEXT"}, {}};
    for (const TSourceSection& make : WithAll(sources.CarModels)) {
        for (const auto& [name, id] : make.Rows)
            models.Rows.push_back({name, id, make.Name, QString(id.contains("REGEXP(") ? "2" : "0")});
    }
    std::vector<TTable> tables{models};
    AddTables(tables, ValueLists(sources));
    AddTables(tables, MakeLists(sources));
    return tables;
}

std::vector<TTable> CodeTables(const TSources& sources)
{
    std::vector<TTable> tables;
    AddTables(tables, sources.Codes);
    return tables;
}

std::vector<TTable> GeoTables(const TSources& sources)
{
    TTable table{"geodata", {"postalcode TEXT PRIMARY KEY", "lat REAL", "lon REAL"}, {}};
    for (const TPostalPosition& position : sources.Positions)
        table.Rows.push_back({position.Code, position.Lat, position.Lon});
    return {table};
}

TSourceSections BuiltInLists(const TSources& sources)
{
    TSourceSections lists = ValueLists(sources);
    lists.push_back({"pkw_models", {}});
    for (const TSourceSection& make : WithAll(sources.CarModels)) {
        for (const auto& [name, id] : make.Rows)
            lists.back().Rows.push_back({make.Name + '_' + name, id});
    }
    return lists;
}

TStatus Generate(const QDir& sourceFolder, const QDir& databaseFolder, const QString& sourceFile)
{
    const TResult<TSources> sources = ReadSources(sourceFolder);
    if (!sources)
        return sources.Error();
    for (const auto& [file, tables] :
         {std::pair{"vurdata.db", &ListTables}, {"vurc.vdb", &CodeTables}, {"geo.vdb", &GeoTables}}) {
        if (TStatus written = WriteDatabase(databaseFolder.filePath(file), tables(*sources)); !written)
            return written;
    }
    return WriteBuiltInRows(sourceFile, BuiltInLists(*sources), sources->Codes);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::cerr << "usage: lookupgen DATA_FOLDER DATABASE_FOLDER CPP_FILE\n";
        return 2;
    }
    const TStatus status = Generate(QDir(argv[1]), QDir(argv[2]), argv[3]);
    if (!status)
        std::cerr << status.Error().Message.toStdString() << '\n';
    return status ? 0 : 1;
}
