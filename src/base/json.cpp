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

/// Rewrites loose JSON as strict JSON, a token at a time. What it cannot read it leaves for the strict parser to
/// refuse.
class TLooseJson
{
public:
    explicit TLooseJson(QStringView text) : fText(text) {}

    QString Strict()
    {
        while (fAt < fText.size()) {
            const QChar c = fText[fAt];
            if (c == u'"' || c == u'\'')
                Quoted(c);
            else if (fText.mid(fAt, 2) == u"//")
                Skip(fText.indexOf(u'\n', fAt), 0);
            else if (fText.mid(fAt, 2) == u"/*")
                Skip(fText.indexOf(u"*/", fAt + 2), 2);
            else if (c == u',' && ClosesNext())
                ++fAt;
            else if (c.isDigit() || c == u'-')
                Copy([](QChar n) { return n.isDigit() || QStringView(u"+-.eE").contains(n); });
            else if (IsNameCharacter(c))
                Name();
            else
                fStrict += fText[fAt++];
        }
        return fStrict;
    }

private:
    static bool IsNameCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'-'; }

    void Skip(qsizetype end, qsizetype closing) { fAt = end < 0 ? fText.size() : end + closing; }

    bool ClosesNext() const
    {
        qsizetype next = fAt + 1;
        while (next < fText.size() && fText[next].isSpace())
            ++next;
        return next < fText.size() && (fText[next] == u'}' || fText[next] == u']');
    }

    void Quoted(QChar quote)
    {
        fStrict += u'"';
        for (++fAt; fAt < fText.size() && fText[fAt] != quote; ++fAt) {
            if (fText[fAt] == u'\\' && fAt + 1 < fText.size()) {
                ++fAt;
                if (fText[fAt] != u'\'')
                    fStrict += u'\\';
            } else if (fText[fAt] == u'"') {
                fStrict += u'\\';
            }
            fStrict += fText[fAt];
        }
        fStrict += u'"';
        ++fAt;
    }

    QStringView Run(bool (*belongs)(QChar))
    {
        const qsizetype start = fAt;
        while (fAt < fText.size() && belongs(fText[fAt]))
            ++fAt;
        return fText.sliced(start, fAt - start);
    }

    void Copy(bool (*belongs)(QChar)) { fStrict += Run(belongs); }

    void Name()
    {
        const QStringView name = Run(IsNameCharacter);
        const bool isLiteral = name == u"true" || name == u"false" || name == u"null";
        fStrict += isLiteral ? name.toString() : u'"' + name.toString() + u'"';
    }

    QStringView fText;
    qsizetype fAt = 0;
    QString fStrict;
};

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

std::optional<QJsonObject> ParseLooseJsonObject(const QString& json)
{
    return ParseJsonObject(TLooseJson(json).Strict().toUtf8());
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
