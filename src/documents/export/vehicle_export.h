#pragma once

#include "base/result.h"
#include "model/data_entry.h"

/// One export: a ZIP archive that holds the vehicles as NUMBER.csv. A plain value, for a worker to carry out.
struct TVehicleExportHandling
{
    TDataEntries Data;
    QString OutputFile;
    QDateTime Now;
    int ExportNumber = DrawExportNumber();

    static int DrawExportNumber();

    /// An archive that is already there is replaced, but only by a complete one.
    TStatus Execute() const;
};
