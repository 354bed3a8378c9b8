#pragma once

#include "resultlist/list_row.h"

/// Which rows of a list are shown: those that pass every active filter.
struct TListFilter
{
    /// Shows only the offers found by the saved searches whose ids are listed.
    bool MasksFilterActive = false;
    QList<int> MasksFilterList;
    /// Looked for in the title, from four characters on.
    QString FilterText;
    bool FilterOnlyPriceChanges = false;
    bool FilterOnlyWithNumber = false;

    bool Accepts(const TVURDataEntry& row) const;
    /// Whether it can hide a row.
    bool IsActive() const;

    bool operator==(const TListFilter&) const = default;
};
