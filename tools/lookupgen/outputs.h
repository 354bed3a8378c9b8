#pragma once

#include "base/lite_db.h"
#include "source_files.h"

/// A table of a database to be written.
struct TTable
{
    QString Name;
    QStringList Columns;
    std::vector<TSqlValues> Rows;
};

/// Replaces the file by a database of these tables.
TStatus WriteDatabase(const QString& path, const std::vector<TTable>& tables);

/// Writes the C++ source of `BuiltInLists` and `BuiltInCodes`.
TStatus WriteBuiltInRows(const QString& path, const TSourceSections& lists, const TSourceSections& codes);
