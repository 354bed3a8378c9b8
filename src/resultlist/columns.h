#pragma once

#include "model/data_entry.h"
#include "resultlist/list_setup.h"

#include <span>

/// What a row is sorted by, parsed once. A column fills one of the two parts.
struct TSortKey
{
    double Number = 0;
    QString Text;

    bool operator==(const TSortKey&) const = default;
    bool operator<(const TSortKey& other) const
    {
        return Number != other.Number ? Number < other.Number : Text < other.Text;
    }
};

/// What a cell shows.
enum class TCellKind {
    Text,
    /// A text that says which offer this is, and stays when its details are withheld.
    Identity,
    Date,
    Price,
    Margin,
    Marketplace,
    Accident,
};

/// A column of the table view. It serves the cells, sorting (in the card view too) and auto-fit.
struct TColumn
{
    const char* Caption;
    int Width;
    int MinWidth;
    int MaxWidth;
    TSortKey (*Key)(const TDataEntry&);
    QString (*Text)(const TDataEntry&) = nullptr;
    TCellKind Kind = TCellKind::Text;

    QString CellText(const TDataEntry& offer, const QDateTime& now) const;
};

/// The columns of a list in their designed order, by which they are numbered. Searches and auctions have none.
std::span<const TColumn> ListColumns(const TListSetup& setup);
