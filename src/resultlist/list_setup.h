#pragma once

#include "model/category.h"

/// What the rows of a list are.
enum TDataMode : quint8 {
    dmCars,         ///< offers of the live and watch lists
    dmSearches,     ///< saved searches
    dmParallel,     ///< results of the inventory search
    dmEasyAutosale, ///< auction offers
    dmRanked,       ///< rated and TOP offers
};

/// How the rows are drawn: as saved-search cards, as offer cards, or as a table.
enum TViewMode : quint8 { vmVURSearches, vmVUR, vmVURTable };

/// What a list holds and which buttons its cards have. Fixed for the life of the list.
struct TListSetup
{
    TSearchEntryType DataType = sePKW;
    TDataMode DataMode = dmCars;
    bool ShowTelephone = false;
    bool ShowParking = false;
    bool ShowComment = false;
    /// Marks a watch list, whose table has no preview band.
    bool ShowPrint = false;
    bool ShowDelete = false;

    static constexpr TListSetup Live(TSearchEntryType type, TDataMode mode = dmCars)
    {
        return {.DataType = type, .DataMode = mode, .ShowTelephone = true, .ShowParking = true, .ShowDelete = true};
    }
    static constexpr TListSetup Watch(TSearchEntryType type)
    {
        return {.DataType = type, .ShowComment = true, .ShowPrint = true, .ShowDelete = true};
    }
    static constexpr TListSetup Searches(TSearchEntryType type) { return {.DataType = type, .DataMode = dmSearches}; }
    static constexpr TListSetup Inventory() { return {.DataMode = dmParallel, .ShowParking = true}; }
    static constexpr TListSetup Auctions() { return {.DataType = seEasyautosale, .DataMode = dmEasyAutosale}; }
    static constexpr TListSetup Ranked() { return Live(sePKW, dmRanked); }

    constexpr bool HasTable() const { return DataMode == dmCars || DataMode == dmRanked; }
};
