/*
 * Takes the text of a tag apart: the command after its word, stretches that end outside quotes,
 * and attributes, which are split at blanks and then at their first "=".
 */
#include "tag_syntax.h"

#include "documents/template/template_error.h"
#include "documents/template/text_routines.h"

namespace {

QStringList SplitIntoAttributes(QStringView command)
{
    QStringList attributes;
    while (!command.isEmpty()) {
        const QString token = TrimBlanks(TakeUnquoted(command, IsBlankChar));
        // Drops the blank that ended the token. At the end of the text mid() accepts the empty
        // view, where sliced() would not.
        command = command.mid(1);
        // Joins "from =$list" into "from=$list".
        if (token.startsWith(u'=') && !attributes.isEmpty())
            attributes.last() += token;
        else if (!token.isEmpty())
            attributes << token;
    }
    return attributes;
}

} // namespace

std::optional<QString> TagCommand(const QString& tag, const QString& word)
{
    if (SameText(tag, word))
        return QString();
    // A tag equal to the word has returned above, so a longer one is certain here and the index is
    // in range.
    if (tag.startsWith(word) && IsBlankChar(tag[word.size()]))
        return tag.sliced(word.size() + 1);
    return std::nullopt;
}

QString TakeUnquoted(QStringView& text, bool (*isEnd)(QChar))
{
    QString taken;
    bool inQuotes = false;
    for (; !text.isEmpty() && (inQuotes || !isEnd(text.front())); text = text.sliced(1)) {
        if (inQuotes && text.startsWith(u"\"\"")) {
            taken += u'"';
            text = text.sliced(1);
        } else if (text.front() == u'"') {
            inQuotes = !inQuotes;
        } else {
            taken += text.front();
        }
    }
    return taken;
}

TTagAttributes::TTagAttributes(const QString& command, const QStringList& allowedNames)
{
    for (const QString& attribute : SplitIntoAttributes(command)) {
        const QString name = attribute.section(u'=', 0, 0);
        if (!allowedNames.contains(name.toLower()))
            throw ETemplateException(R"(Invalid attribute "%s")", {name});
        if (fValues.contains(name.toLower()))
            throw ETemplateException(R"(Duplicate attribute name "%s")", {name});
        // Later "=" signs stay in the value. An attribute without one gets an empty value, which
        // Value() replaces by the fallback.
        fValues.insert(name.toLower(), attribute.mid(name.size() + 1));
    }
}

QString TTagAttributes::Value(const QString& name, const QString& fallback) const
{
    // The keys are in lower case, so `name` must be too.
    const QString value = fValues.value(name);
    return value.isEmpty() ? fallback : value;
}
