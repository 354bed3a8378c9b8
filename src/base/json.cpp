#include "json.h"

#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace {

void AppendEscaped(QByteArray& json, char16_t character)
{
    constexpr std::u16string_view Special = u"\"\\/\b\t\n\f\r";
    constexpr std::string_view Escapes = "\"\\/btnfr";

    if (const size_t index = Special.find(character); index != Special.npos)
        json.append('\\').append(Escapes[index]);
    else if (character < 32 || character > 127)
        json.append("\\u").append(QByteArray::number(character, 16).rightJustified(4, '0'));
    else
        json.append(static_cast<char>(character));
}

template <class TItems>
QByteArray ArrayOf(const TItems& items)
{
    QByteArrayList literals;
    for (const auto& item : items)
        literals << TJsonLiteral(item).Json;
    return '[' + literals.join(',') + ']';
}

} // namespace

TJsonLiteral::TJsonLiteral(const QString& text)
{
    Json.reserve(text.size() + 2);
    Json += '"';
    for (const QChar character : text)
        AppendEscaped(Json, character.unicode());
    Json += '"';
}

TJsonLiteral::TJsonLiteral(double number)
    : Json(QByteArray::number(std::isfinite(number) ? number : 0, 'f', QLocale::FloatingPointShortest))
{
}

TJsonLiteral::TJsonLiteral(const QStringList& texts) : Json(ArrayOf(texts)) {}

TJsonLiteral::TJsonLiteral(const TJsonWriter& object) : Json(object.ToBytes()) {}

TJsonLiteral::TJsonLiteral(const std::vector<TJsonWriter>& objects) : Json(ArrayOf(objects)) {}

TJsonWriter& TJsonWriter::AddJson(const char* key, const QByteArray& json)
{
    fMembers.append(fMembers.isEmpty() ? "\"" : ",\"").append(key).append("\":").append(json);
    return *this;
}

std::optional<QJsonObject> ParseJsonObject(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

std::optional<QJsonArray> ParseJsonArray(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    return document.isArray() ? std::optional(document.array()) : std::nullopt;
}

QString JsonText(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool() ? "true" : "false";
    if (!value.isDouble())
        return value.toString();
    // Asked for as an integer first, because a double cannot hold every 64-bit id.
    if (const qint64 whole = value.toInteger(); whole != 0)
        return QString::number(whole);
    return QString::fromLatin1(TJsonLiteral(value.toDouble()).Json);
}

qint64 JsonInteger(const QJsonValue& value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

QStringList JsonTexts(const QJsonValue& array)
{
    QStringList texts;
    for (const QJsonValue item : array.toArray())
        texts << JsonText(item);
    return texts;
}
