#pragma once

#include "model/data_entry.h"

/// The CSV layout that dealer-management programs import: 148 quoted columns, known only by their positions. For any
/// thread.
struct TMobileFormat
{
    /// The number of the whole export.
    int ID = 0;
    /// Stands in for a first registration that is no date.
    QDate Today;

    /// The line of the vehicle at `position`, counted from 0, without a line end.
    QString GetAsCSVLine(const TDataEntry& offer, int position) const;
};
