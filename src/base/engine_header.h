#pragma once

#include <QtGlobal>

#include <optional>

struct sqlite3_file;

/// What the first bytes of a database file say, read through the engine's own file of it, which any thread may do: a
/// connection of the program may hold the file, and closing any other descriptor of it drops every lock that the
/// process holds on it.
struct TEngineHeader
{
    /// Whether the file begins as every database of the engine does.
    bool IsEngines = false;
    /// Changed by every transaction that wrote the file itself, before it lets its lock go.
    quint32 Changes = 0;
    /// Whether its changes go to a write-ahead log beside it first, whose locks are kept in the log's index.
    bool HasWriteAheadLog = false;

    /// Empty where the file cannot be read. A file shorter than the header reads as if filled with zeros.
    static std::optional<TEngineHeader> Of(sqlite3_file* file);
};
