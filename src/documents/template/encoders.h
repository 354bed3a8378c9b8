#pragma once

#include <QString>

/// The five markup characters and the no-break space as entities.
QString HTMLEncode(const QString& text);

/// Also every other character that has a name in HTML 4.
QString HTMLEncodeAll(const QString& text);

QString XMLEncode(const QString& text);

/// A file path as a "file:///" address.
QString FileEncode(const QString& path);
