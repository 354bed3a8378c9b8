#pragma once

#include <QByteArray>
#include <QString>

/// The text as Windows-1252 bytes; a character outside that code page becomes "?".
QByteArray ToAnsi(QStringView text);

/// Windows-1252 bytes as text. All 256 bytes come back unchanged through `ToAnsi`.
QString FromAnsi(QByteArrayView bytes);

bool IsAnsiCharacter(QChar character);

/// Standard Base64 of the text's ANSI bytes.
QString EncodeBase64(const QString& text);
QString DecodeBase64(const QString& base64);

/// The MD5 digest of the text's ANSI bytes, as 32 upper-case hexadecimal digits.
QString GetMD5(const QString& text);
