/*
 * Maps text to Windows-1252 bytes and back, one UTF-16 unit to one byte, through a table for 0x80
 * to 0x9F and by plain value elsewhere. Base64 and MD5 work on these bytes, so two texts that
 * differ only in characters outside the code page can give the same result.
 */
#include "encoding.h"

#include <QCryptographicHash>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Windows-1252 differs from Latin-1 only here. Its five unassigned bytes stand for themselves.
constexpr uchar FirstSpecialByte = 0x80;
// The position is the byte less 0x80, so the order must stay: the first entry makes byte 0x80 the
// euro sign, U+20AC.
constexpr std::array<char16_t, 32> SpecialCharacters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsSpecialByte(unsigned value)
{
    // The subtraction is unsigned: a value below 0x80 wraps round to a huge number, so one
    // comparison checks both ends.
    return value - FirstSpecialByte < SpecialCharacters.size();
}

std::optional<char> AnsiByte(QChar character)
{
    if (character.unicode() <= 0xFF && !IsSpecialByte(character.unicode()))
        return static_cast<char>(character.unicode());
    // U+0080 has no entry and so no byte, while U+0081 is found as itself.
    const auto* special = std::ranges::find(SpecialCharacters, character.unicode());
    if (special == SpecialCharacters.end())
        return std::nullopt;
    return static_cast<char>(FirstSpecialByte + (special - SpecialCharacters.begin()));
}

} // namespace

QByteArray ToAnsi(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::ranges::transform(text, bytes.begin(), [](QChar character) { return AnsiByte(character).value_or('?'); });
    return bytes;
}

QString FromAnsi(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        if (IsSpecialByte(character.unicode()))
            character = SpecialCharacters[character.unicode() - FirstSpecialByte];
    }
    return text;
}

bool IsAnsiCharacter(QChar character)
{
    return AnsiByte(character).has_value();
}

QString EncodeBase64(const QString& text)
{
    return QString::fromLatin1(ToAnsi(text).toBase64());
}

QString DecodeBase64(const QString& base64)
{
    return FromAnsi(QByteArray::fromBase64(base64.toLatin1()));
}

QString GetMD5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(ToAnsi(text), QCryptographicHash::Md5).toHex().toUpper());
}
