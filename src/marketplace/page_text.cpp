#include "page_text.h"

namespace {

// The order matters: what follows the ampersand is also decoded where a page has encoded it twice.
constexpr std::pair<const char*, char16_t> Entities[] = {
    {"&euro;", u'€'},   {"&#128;", u'€'},   {"&quot;", u'"'},   {"&#34;", u'"'},    {"&amp;", u'&'},
    {"&#38;", u'&'},    {"&lt;", u'<'},     {"&#60;", u'<'},    {"&gt;", u'>'},     {"&#62;", u'>'},
    {"&nbsp;", u' '},   {"&sect;", u'§'},   {"&copy;", u'©'},   {"&laquo;", u'«'},  {"&reg;", u'®'},
    {"&acute;", u'´'},  {"&#180;", u'´'},   {"&ordm;", u'º'},   {"&raquo;", u'»'},  {"&frac14;", u'¼'},
    {"&frac12;", u'½'}, {"&frac34;", u'¾'}, {"&Agrave;", u'À'}, {"&Aacute;", u'Á'}, {"&Acirc;", u'Â'},
    {"&Atilde;", u'Ã'}, {"&Auml;", u'Ä'},   {"&#196;", u'Ä'},   {"&Aring;", u'Å'},  {"&Ccedil;", u'Ç'},
    {"&Egrave;", u'È'}, {"&Eacute;", u'É'}, {"&Ecirce;", u'Ê'}, {"&Ecirc;", u'Ê'},  {"&Euml;", u'Ë'},
    {"&Igrave;", u'Ì'}, {"&Iacute;", u'Í'}, {"&Icirce;", u'Î'}, {"&Icirc;", u'Î'},  {"&Iuml;", u'Ï'},
    {"&Ntilde;", u'Ñ'}, {"&Ograve;", u'Ò'}, {"&Oacute;", u'Ó'}, {"&Ocirc;", u'Ô'},  {"&Otilde;", u'Õ'},
    {"&Ouml;", u'Ö'},   {"&#214;", u'Ö'},   {"&times;", u'×'},  {"&Oslash;", u'Ø'}, {"&Ugrave;", u'Ù'},
    {"&Uacute;", u'Ú'}, {"&Ucirc;", u'Û'},  {"&Uuml;", u'Ü'},   {"&#220;", u'Ü'},   {"&Yacute;", u'Ý'},
    {"&szlig;", u'ß'},  {"&agrave;", u'à'}, {"&aacute;", u'á'}, {"&acirc;", u'â'},  {"&atilde;", u'ã'},
    {"&auml;", u'ä'},   {"&#228;", u'ä'},   {"&egrave;", u'è'}, {"&#232;", u'è'},   {"&eacute;", u'é'},
    {"&#233;", u'é'},   {"&ecirc;", u'ê'},  {"&euml;", u'ë'},   {"&igrave;", u'ì'}, {"&iacute;", u'í'},
    {"&eth;", u'ð'},    {"&ntilde;", u'ñ'}, {"&ograve;", u'ò'}, {"&oacute;", u'ó'}, {"&ocirc;", u'ô'},
    {"&otilde;", u'õ'}, {"&ouml;", u'ö'},   {"&#246;", u'ö'},   {"&divide;", u'÷'}, {"&oslash;", u'ø'},
    {"&ugrave;", u'ù'}, {"&uacude;", u'ú'}, {"&uacute;", u'ú'}, {"&ucirc;", u'û'},  {"&uuml;", u'ü'},
    {"&#252;", u'ü'},   {"&yacute;", u'ý'}, {"&yuml;", u'ÿ'},   {"&#223;", u'ß'},
};

QString RemoveAnyOf(QString text, QStringView characters)
{
    return text.removeIf([characters](QChar character) { return characters.contains(character); });
}

} // namespace

TPagePattern::TPagePattern(const QString& pattern) : QRegularExpression(pattern, DotMatchesEverythingOption)
{
    Q_ASSERT(isValid());
}

std::optional<QString> TPagePattern::Find(const QString& text, int group) const
{
    const QRegularExpressionMatch found = match(text);
    return found.hasMatch() ? std::optional(found.captured(group)) : std::nullopt;
}

QString NormalizePhoneNumber(QString number)
{
    // Abroad a zero may be part of the number, as in Italy, so there it counts only when it stands alone.
    static const TPagePattern trunkZero(R"(^(\D*(?:00)?(?:49|[1-9]\d{0,2}(?= 0 ))) 0)");
    return RemoveAnyOf(number.replace(trunkZero, R"(\1(0))"), u"+/- ").trimmed();
}

QString StripHtmlTags(QString html)
{
    static const TPagePattern tag("</?[A-Za-z][^>]*>");
    return html.remove(tag);
}

QString RemoveQuoteChars(QString text)
{
    return RemoveAnyOf(std::move(text), u"`´;'\"");
}

QString CapitalizeWords(QString text)
{
    bool beginsWord = true;
    for (QChar& character : text) {
        if (beginsWord && character >= u'a' && character <= u'z')
            character = character.toUpper();
        beginsWord = character == u' ';
    }
    return text;
}

QString DecodeHtmlEntities(QString text)
{
    for (const auto& [entity, character] : Entities)
        text.replace(QLatin1String(entity), QChar(character));
    return text;
}

QString RemoveTabsAndBreaks(QString text)
{
    return RemoveAnyOf(std::move(text), u"\t\n\r");
}
