#pragma once

#include <QByteArrayList>

/// Keeps the environment as the desktop gave it, for what the program starts for the dealer. Called first thing, before
/// Qt, the browser engine or the program itself change a variable of it, such as a switch of the engine or one that
/// the engine sets for its graphics when it starts; later calls change nothing. Where it was not called, the first
/// call of the two below keeps it.
void KeepDesktopEnvironment();

/// Sets a variable of the environment for the program itself. What the program starts for the dealer does not get it.
void SetOwnEnvironmentVariable(const char* name, const QByteArray& value);

/// The environment for what the program starts for the dealer, "NAME=value" each: the desktop's, as it was when the
/// program started.
QByteArrayList DesktopEnvironment();
