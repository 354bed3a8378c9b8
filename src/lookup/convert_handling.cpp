#include "convert_handling.h"

#include "lookup/lookup_file.h"

TResult<TConvertHandling> TConvertHandling::Open(const QString& programFolder)
{
    TConvertHandling codes;
    TLookupFile file(programFolder, "vurc.vdb");
    for (const char* table : {"bodycolor", "bodytype", "build_tractor", "build_truckbig", "build_trucksmall",
                              "drivingcab", "emissionclass", "fuel", "gearingtype", "usagestate"}) {
        TDictionary& texts = codes.fTables[table];
        file.Read(table, "name, value",
                  [&](const TResultSet& row) { texts.insert(row.FieldAsString(0), row.FieldAsString(1)); });
    }
    return file.Finish(std::move(codes));
}
