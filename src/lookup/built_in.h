#pragma once

#include <QHash>
#include <QString>

#include <span>

/// From a display text to an id, or from a code to a display text. Keys are compared exactly.
using TDictionary = QHash<QString, QString>;

/// A row of the data that is compiled into the program, in UTF-8.
struct TBuiltInRow
{
    const char* Table;
    const char* Name;
    const char* Value;
};

// The build generates these two from data/, with the same tables as vurdata.db and vurc.vdb.
std::span<const TBuiltInRow> BuiltInLists();
std::span<const TBuiltInRow> BuiltInCodes();

/// The rows of one table.
TDictionary BuiltInDictionary(std::span<const TBuiltInRow> rows, const QString& table);
