#pragma once

#include <QColor>
#include <QMap>
#include <QPointF>
#include <QStringList>

// Other programs read what we write. Each of these throws when its program fails or complains.

/// The text of all pages, with single blanks for all white space.
QString PdfText(const QString& path);

/// "Author", "Pages" and so on.
QMap<QString, QString> PdfInfo(const QString& path);

/// The top left corner of a word's first occurrence, in millimetres from the paper's.
QPointF PdfPosition(const QString& path, const QString& word);

/// The colour of a point of a page, counted from 1.
QColor PdfColor(const QString& path, int page, QPointF millimetres);

/// The entries of a ZIP archive by their names.
QMap<QString, QByteArray> Unzip(const QString& path);

/// The mode of each entry as `ls -l` writes it, by the entry's name.
QMap<QString, QString> ZipModes(const QString& path);

/// Reads lines of quoted, semicolon-terminated columns, and nothing else.
QList<QStringList> ReadCsv(const QString& text);
