#pragma once

#include "base/lite_db.h"
#include "base/result.h"

#include <functional>

/// Reads one of the shipped databases and keeps the first failure, so that a caller can read all its tables and ask
/// once. Lives only while the file is being loaded.
class TLookupFile
{
public:
    /// Opens data/`fileName` of the program folder, read-only.
    TLookupFile(const QString& programFolder, const QString& fileName);

    /// Hands over every row of a table in its stored order. A table without rows counts as damage.
    void Read(const QString& table, const QString& columns, const std::function<void(const TResultSet&)>& take);

    /// `loaded`, or the failure that left it incomplete.
    template <class TLoaded>
    TResult<TLoaded> Finish(TLoaded loaded) const
    {
        if (fError)
            return *fError;
        return loaded;
    }

private:
    void Fail(const QString& reason);

    QString fPath;
    TLiteDB fDB;
    std::optional<TError> fError;
};
