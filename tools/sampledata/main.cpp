// sampledata FOLDER   Makes a data folder for a sample run: the stand-in's user name and a few saved searches. A folder
//                     that holds a database or backups of one is left as it is: a missing database is for the rescue
//                     to bring back.

#include "base/clock.h"
#include "db/db_backup.h"
#include "db/db_handling.h"
#include "settings/properties_handling.h"
#include "support/feed/open_search.h"

#include <QCoreApplication>

#include <iostream>

namespace {

constexpr auto PostalCode = "50667";

struct TSample
{
    TSearchEntryType Type;
    const char* Name;
    QString Make = AllMakes;
    QString CostsTo = AnyValue;
};

const TSample Samples[] = {
    {sePKW, "Alles bis 15.000 €", AllMakes, "15000"},
    {sePKW, "Audi bis 40.000 €", "Audi", "40000"},
    {sePKW, "BMW", "BMW"},
    {sePKW, "VW", "VW"},
    {seTumbril, "Alle Anhänger"},
    {seTruckSmall, "Alle Transporter"},
    {seTruckBig, "Alle LKWs"},
    {seTrailer, "Alle Auflieger"},
    {seTractor, "Alle Sattelzugmaschinen"},
    {seCamper, "Alle Wohnwagen"},
    {seBike, "Alle Motorräder"},
};

TStatus AddSearches(TDBHandling& db)
{
    for (const TSample& sample : Samples) {
        TSearchEntry search = OpenSearch(sample.Type);
        search.Name = sample.Name;
        search.CarLabel = sample.Make;
        search.Model = sample.Make == AllMakes ? QString() : AllMakes;
        search.CostsTo = sample.CostsTo;
        if (const TResult<int> added = db.Searches.AddSearchEntry(search); !added)
            return added.Error();
    }
    return {};
}

TStatus Fill(const TFolders& folders)
{
    const TStatus written = TPropertiesHandling(folders).SetProperties([](TProperties& settings) {
        settings.Username = "demo";
        settings.UserZIP = PostalCode;
    });
    if (!written)
        return written;

    const TSystemClock clock;
    TDBHandling db(folders.GetVURDBFile(), clock);
    const TStatus created = db.CheckDBStructure(PostalCode);
    return created ? db.Transaction([&db] { return AddSearches(db); }) : created;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "Usage: sampledata FOLDER\n";
        return EXIT_FAILURE;
    }
    const TFolders folders{QCoreApplication::applicationDirPath(), QCoreApplication::arguments().last()};
    if (QFile::exists(folders.GetVURDBFile()) ||
        TDBBackup(folders.GetVURDBFile(), folders.GetVURBackupDir()).HasAnyBackup())
        return EXIT_SUCCESS;
    const TStatus filled = Fill(folders);
    if (!filled)
        std::cerr << filled.Error().Message.toStdString() << '\n';
    return filled ? EXIT_SUCCESS : EXIT_FAILURE;
}
