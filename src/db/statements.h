#pragma once

#include "base/lite_db.h"

/// What came of a statement that addresses stored rows: they changed, there were none, or it failed.
class TWriteResult
{
public:
    /// No row was there to change.
    TWriteResult() = default;
    explicit TWriteResult(TResult<int> changedRows) : fChangedRows(std::move(changedRows)) {}

    /// Whether a row changed.
    explicit operator bool() const { return fChangedRows.ValueOr(0) > 0; }

    bool Failed() const { return !fChangedRows; }

    /// An error only when the statement failed; finding no row is none.
    TStatus Status() const { return Failed() ? TStatus(fChangedRows.Error()) : TStatus(); }

private:
    TResult<int> fChangedRows = 0;
};

TWriteResult ChangeRows(TLiteDB& db, const QString& sql, const TSqlValues& values = {});

/// Runs an insert and answers the id of the new row.
TResult<int> InsertRow(TLiteDB& db, const QString& sql, const TSqlValues& values);

TResult<int> CountRows(TLiteDB& db, const QString& table, const QString& condition, const TSqlValues& values = {});

/// Opens a file whose content can be had again. Only when the engine calls it damaged does an empty one replace it.
std::unique_ptr<TLiteDB> OpenReplaceableFile(const QString& path);
