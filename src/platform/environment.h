#pragma once

#include <QByteArrayList>

/// Sets a variable of the environment for the program itself, such as a switch of the browser engine. What the
/// program starts for the dealer gets the value that his desktop gave it, or none where it gave none.
void SetOwnEnvironmentVariable(const char* name, const QByteArray& value);

/// The environment for what the program starts for the dealer, "NAME=value" each: the process's, with every
/// variable that the program set for itself as the desktop gave it.
QByteArrayList DesktopEnvironment();
