#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// A zlib stream (RFC 1950) at a level from 1, fastest, to 9.
QByteArray Deflate(QByteArrayView bytes, int level);

/// The most that one stream may unpack to. Threads that unpack at once share it: each one takes its part as `limit`.
constexpr qsizetype MaxInflatedSize = 256 * 1024 * 1024;

/// Unpacks a zlib or gzip stream. Nothing when it is damaged, cut off, or unpacks to more than `limit`.
std::optional<QByteArray> Inflate(QByteArrayView stream, qsizetype limit = MaxInflatedSize);

/// The text's ANSI bytes deflated, carried in a text of one character a byte.
QString CompressString(const QString& text);
std::optional<QString> DecompressString(QStringView compressed, qsizetype limit = MaxInflatedSize);
