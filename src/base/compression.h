#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// A zlib stream (RFC 1950) at a level from 1, fastest, to 9.
QByteArray Deflate(QByteArrayView bytes, int level);

/// Unpacks a zlib or gzip stream. Nothing when it is damaged, cut off, or unpacks to more than 256 MiB.
std::optional<QByteArray> Inflate(QByteArrayView stream);

/// The text's ANSI bytes deflated, carried in a text of one character a byte.
QString CompressString(const QString& text);
std::optional<QString> DecompressString(QStringView compressed);
