#pragma once

#include "base/files.h"
#include "base/result.h"
#include "model/data_entry.h"

/// One export: a ZIP archive that holds the vehicles as NUMBER.csv. A plain value, for a worker to carry out.
struct TVehicleExportHandling
{
    TDataEntries Data;
    QString OutputFile;
    /// The dealer's file may be read by another account, such as that of a dealer-management import.
    TFileAccess OutputAccess;
    QDateTime Now;
    int ExportNumber = DrawExportNumber();

    static int DrawExportNumber();

    /// An archive that is already there is replaced, but only by a complete one.
    TStatus Execute() const;
};
