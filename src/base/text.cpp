/*
 * Splits, joins, matches, decodes and filters text. ReplaceMatches carries both FormatText and
 * HtmlDecode, LikeRegEx builds the expression that IsLike tests, and IsHiddenCharacter decides for
 * the functions that find or show hidden characters. Nothing is kept between calls but constant
 * tables and expressions.
 */
#include "text.h"

#include <QHash>
#include <QUrl>

namespace {

QString DecodeEntity(const QRegularExpressionMatch& entity)
{
    static const QHash<QString, QString> named = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"nbsp", " "},
    };
    if (entity.hasCaptured(1))
        return named.value(entity.captured(1));

    const char32_t code = entity.captured(2).toUInt();
    // A number that names no character leaves the entity as it was written: "&#55296;" is a
    // surrogate and stays.
    const bool isCharacter = code != 0 && code <= QChar::LastValidCodePoint && !QChar::isSurrogate(code);
    return isCharacter ? QString::fromUcs4(&code, 1) : entity.captured();
}

} // namespace

// A limit of 0 sets none, and a negative one gives an empty list. With a limit of 2, "a,b,c" gives
// "a" and "b,c". A separator at the very end adds no empty piece: "a,b," gives "a" and "b".
QStringList Explode(const QString& separator, const QString& text, int limit)
{
    QStringList pieces;
    for (qsizetype start = 0; limit >= 0 && start < text.size();) {
        // An empty separator would be found at every start without moving on, so the whole text is
        // taken as one piece.
        const bool takesRest = separator.isEmpty() || pieces.size() + 1 == limit;
        const qsizetype end = takesRest ? -1 : text.indexOf(separator, start);
        if (end < 0) {
            pieces << text.sliced(start);
            break;
        }
        pieces << text.sliced(start, end - start);
        start = end + separator.size();
    }
    return pieces;
}

QStringList SplitLines(const QString& text)
{
    if (!text.contains(u'\r'))
        return Explode(QStringLiteral("\n"), text);
    // Pairs are replaced first, or each would count as two line ends. No "\r" is left, so the call
    // recurs just once.
    return SplitLines(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n'));
}

QString JoinLines(const QStringList& lines)
{
    // The last line is ended too, which SplitLines undoes without adding an empty line.
    return lines.isEmpty() ? QString() : lines.join(u"\r\n") + QLatin1String("\r\n");
}

bool SameText(QStringView left, QStringView right)
{
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

QString ReplaceFirst(QString text, const QString& before, const QString& after, Qt::CaseSensitivity sensitivity)
{
    // An empty text would be found at 0, and `after` put in front.
    const qsizetype position = before.isEmpty() ? -1 : text.indexOf(before, 0, sensitivity);
    if (position >= 0)
        text.replace(position, before.size(), after);
    return text;
}

QString ReplaceMatches(const QString& text, const QRegularExpression& expression,
                       const std::function<QString(const QRegularExpressionMatch&)>& replacement)
{
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : expression.globalMatch(text)) {
        // Positions refer to the original text, so replacements of another length don't disturb
        // them, and what is put in is never searched again.
        result += QStringView(text).sliced(done, match.capturedStart() - done);
        result += replacement(match);
        done = match.capturedEnd();
    }
    return result += QStringView(text).sliced(done);
}

QString FormatText(const QString& pattern, const QStringList& arguments)
{
    static const QRegularExpression placeholder("%[sd]");
    qsizetype next = 0;
    // "%s" and "%d" alike take the next argument as it is; where the arguments run out, the
    // placeholder becomes empty.
    return ReplaceMatches(pattern, placeholder, [&](const auto&) { return arguments.value(next++); });
}

QRegularExpression CaselessRegEx(const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

QString ExtractRegEx(const QRegularExpression& expression, const QString& text)
{
    return expression.isValid() ? expression.match(text).captured(1) : QString();
}

QRegularExpression LikeRegEx(const QString& pattern)
{
    // The rest of the pattern keeps its meaning as a regular expression. A hyphen may be missing
    // or a blank: "a-4" finds "A4", "A 4" and "A-4", anywhere in the text.
    return CaselessRegEx(pattern.toLower().replace("%", "(.*?)").replace("-", R"([-\s]?)"));
}

bool IsLike(const QString& pattern, const QString& text)
{
    const QRegularExpression expression = LikeRegEx(pattern);
    return !pattern.isEmpty() && expression.isValid() && expression.match(text).hasMatch();
}

QString HtmlDecode(const QString& text)
{
    static const QRegularExpression entity(R"(&(?:(amp|lt|gt|quot|nbsp)|#(\d{1,7}));)");
    // Decoded in a single pass, so "&amp;lt;" gives "&lt;" and not "<".
    return ReplaceMatches(text, entity, DecodeEntity);
}

QString URLEncode(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool IsWebAddress(const QString& address)
{
    const QUrl url(address);
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == u"http" || url.scheme() == u"https");
}

bool IsHiddenCharacter(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Separator_Space:
        // Every other blank counts as hidden, the no-break space among them, since it looks like a
        // plain one.
        return character != U' ';
    default:
        break;
    }
    // Unicode's default ignorable characters that are no format characters: fillers, joiners and variation selectors;
    // and the blank of Braille, which is a symbol and shows as nothing.
    static constexpr std::pair<char32_t, char32_t> Ignorable[] = {
        {0x034F, 0x034F},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F}, {0x2060, 0x206F},
        {0x2800, 0x2800},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8},
        {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    return std::ranges::any_of(
        Ignorable, [character](auto range) { return range.first <= character && character <= range.second; });
}

bool HasHiddenCharacters(const QString& text)
{
    // Whole code points are tested, as the two halves of a pair would each count as hidden
    // surrogates.
    return std::ranges::any_of(text.toUcs4(), IsHiddenCharacter);
}

QString ShowHiddenCharacters(const QString& text)
{
    QString shown;
    for (const char32_t character : text.toUcs4()) {
        // Never read as a byte order mark.
        const auto chars = QChar::fromUcs4(character);
        const QString one = QStringView(chars).toString();
        // A zero width space shows as "%E2%80%8B". A "%" of the text itself stays, so the result
        // can't be decoded reliably.
        shown += IsHiddenCharacter(character) ? QString::fromLatin1(QUrl::toPercentEncoding(one)) : one;
    }
    return shown;
}

QString KeepPrintableASCII(const QString& text)
{
    // Characters are dropped without a substitute: "Köln" gives "Kln". Tabs go too, but line ends
    // stay.
    return QString(text).removeIf([](QChar c) { return (c < u' ' || c > u'\x7f') && c != u'\r' && c != u'\n'; });
}

QString KeepDigits(QStringView text)
{
    return text.toString().removeIf([](QChar c) { return c < u'0' || c > u'9'; });
}

QString FormatPLZ(const QString& postalCode)
{
    const qsizetype hyphen = postalCode.indexOf(u'-');
    // Only a country prefix of one or two characters is cut: "D-50667" gives "50667", while
    // "50667-1" stays whole.
    return hyphen == 1 || hyphen == 2 ? postalCode.sliced(hyphen + 1) : postalCode;
}
