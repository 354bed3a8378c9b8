#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <concepts>
#include <optional>
#include <vector>

class TJsonWriter;

/// One value as JSON text: plain ASCII, with "/" and everything beyond ASCII escaped.
struct TJsonLiteral
{
    TJsonLiteral(const QString& text);
    TJsonLiteral(const char* text) : TJsonLiteral(QString(text)) {}
    TJsonLiteral(bool flag) : Json(flag ? "true" : "false") {}
    TJsonLiteral(double number);
    TJsonLiteral(std::integral auto number) : Json(QByteArray::number(static_cast<qint64>(number))) {}
    TJsonLiteral(const QStringList& texts);
    TJsonLiteral(const TJsonWriter& object);
    TJsonLiteral(const std::vector<TJsonWriter>& objects);

    QByteArray Json;
};

/// Writes a compact JSON object whose members keep the order in which they were added.
class TJsonWriter
{
public:
    TJsonWriter& Add(const char* key, const TJsonLiteral& value) { return AddJson(key, value.Json); }

    /// Adds a value that is JSON text already.
    TJsonWriter& AddJson(const char* key, const QByteArray& json);

    QByteArray ToBytes() const { return '{' + fMembers + '}'; }
    QString ToText() const { return QString::fromLatin1(ToBytes()); }

private:
    QByteArray fMembers;
};

std::optional<QJsonObject> ParseJsonObject(const QByteArray& json);
/// Also reads what hand-written JSON allows itself: names without quotes, texts in single quotes, comments, and a
/// comma before a closing bracket.
std::optional<QJsonObject> ParseLooseJsonObject(const QString& json);
std::optional<QJsonArray> ParseJsonArray(const QByteArray& json);

/// A value as text whatever its JSON type. A number comes out as plain digits; null and a missing key are empty.
QString JsonText(const QJsonValue& value);

/// A whole number, or a text that holds one; 0 for anything else.
qint64 JsonInteger(const QJsonValue& value);

/// The items of an array as texts.
QStringList JsonTexts(const QJsonValue& array);
