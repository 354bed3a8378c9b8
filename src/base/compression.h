#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

/// A zlib stream (RFC 1950) at a level from 1, fastest, to 9.
QByteArray Deflate(QByteArrayView bytes, int level);

/// The most that one stream may unpack to. Threads that unpack at once share it: each one takes its part as `limit`.
constexpr qsizetype MaxInflatedSize = 256 * 1024 * 1024;

/// Why a stream gave nothing.
enum class TInflateFailure { Damaged, TooLarge };

/// Unpacks a zlib or gzip stream, and stops as soon as it would unpack to more than `limit`.
std::variant<QByteArray, TInflateFailure> InflateWithin(QByteArrayView stream, qsizetype limit);

/// The same, when it does not matter why there is nothing.
std::optional<QByteArray> Inflate(QByteArrayView stream, qsizetype limit = MaxInflatedSize);

/// The text's ANSI bytes deflated, carried in a text of one character a byte.
QString CompressString(const QString& text);
std::optional<QString> DecompressString(QStringView compressed, qsizetype limit = MaxInflatedSize);
