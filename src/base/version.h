#pragma once

#include <QString>

/// The program's version: major, minor, release and build joined by dots.
QString GetVersion();
