/*
 * Copies text up to each "<", writes a blank or a line break in place of the markup, and skips to
 * its end. TMarkupScanner finds that end one character at a time, looking back at the text before
 * it to tell what kind of markup it is in. Markup that is never closed swallows the rest of the
 * text.
 */
#include "strip_tags.h"

#include "documents/template/text_routines.h"

namespace {

/// Finds the end of one piece of markup: a tag, a script block "<?", a declaration "<!" or a comment "<!--".
class TMarkupScanner
{
public:
    /// Whether `character` is the closing ">". `before` is all the text that precedes it.
    bool Ends(QChar character, QStringView before)
    {
        switch (character.toLower().unicode()) {
        case u'>':
            return Closes(before);
        case u'<':
            // The "<" that opens the markup is not passed in, so this counts further ones: `<a <b>
            // c>` ends at its second ">".
            fNesting += fState == TState::Tag && fOpenQuote.isNull();
            break;
        case u'"':
        case u'\'':
            ReadQuote(character, before.endsWith(u'\\'));
            break;
        case u'(':
        case u')':
            ReadParenthesis(character);
            break;
        default:
            ChangeState(character.toLower(), before);
        }
        return false;
    }

private:
    enum class TState { Tag, Script, Declaration, Comment };

    bool Closes(QStringView before)
    {
        if (fNesting > 0) {
            --fNesting;
            return false;
        }
        if (!fOpenQuote.isNull())
            return false;
        // A script block needs "?>" with its parentheses balanced and no double-quoted string
        // open.
        if (fState == TState::Script)
            return fParentheses == 0 && fLastSignificant != u'"' && before.endsWith(u'?');
        return fState != TState::Comment || before.endsWith(u"--");
    }

    void ReadQuote(QChar quote, bool isEscaped)
    {
        // Quotes mean nothing in a comment, so an apostrophe there cannot hide the end. A
        // backslash escapes a quote except in a tag.
        if (fState == TState::Comment || (isEscaped && fState != TState::Tag))
            return;
        if (fState == TState::Script)
            fLastSignificant = fLastSignificant == quote ? QChar() : quote;
        // The other kind of quote inside an open one is ignored, as the apostrophe in "it's".
        if (fOpenQuote.isNull() || fOpenQuote == quote)
            fOpenQuote = fOpenQuote.isNull() ? quote : QChar();
    }

    void ReadParenthesis(QChar parenthesis)
    {
        if (fState != TState::Script || fLastSignificant == u'"' || fLastSignificant == u'\'')
            return;
        fLastSignificant = parenthesis;
        fParentheses += parenthesis == u'(' ? 1 : -1;
    }

    void ChangeState(QChar character, QStringView before)
    {
        using enum TState;
        // "<!--" passes through Declaration to Comment. "<!doctype" and "<?xml" return to Tag, and
        // so end at a plain ">".
        constexpr std::tuple<TState, QStringView, char16_t, TState> Changes[] = {
            {Tag, u"<", u'!', Declaration},      {Declaration, u"!-", u'-', Comment}, {Tag, u"<", u'?', Script},
            {Declaration, u"doctyp", u'e', Tag}, {Script, u"xm", u'l', Tag},
        };
        for (const auto& [from, after, trigger, to] : Changes) {
            if (fState == from && character == trigger && before.endsWith(after, Qt::CaseInsensitive)) {
                fState = to;
                fParentheses = 0;
            }
        }
    }

    TState fState = TState::Tag;
    QChar fOpenQuote;
    // In a script block, the last quote or parenthesis that counted; null again once a string
    // closes.
    QChar fLastSignificant;
    int fNesting = 0;
    int fParentheses = 0;
};

} // namespace

QString StripTagsText(const QString& markup, bool noSpace, bool lineBreaks)
{
    // `text` is a view into this string, which must therefore outlive the loop.
    const QString oneLine = StripText(markup, " ");
    const QStringView text = oneLine;
    QString stripped;
    for (qsizetype position = 0; position < text.size(); ++position) {
        if (text[position] != u'<') {
            stripped += text[position];
            continue;
        }

        const QStringView tag = text.sliced(position);
        // This is tested before `noSpace`, so a line break is written even when blanks are not
        // wanted.
        if (lineBreaks && (tag.startsWith(u"</p", Qt::CaseInsensitive) || tag.startsWith(u"<br", Qt::CaseInsensitive)))
            stripped += "\r\n";
        else if (!noSpace)
            stripped += u' ';

        // Each piece of markup starts with a fresh state. The loop stops on the closing ">", which
        // the outer loop then steps over.
        TMarkupScanner scanner;
        do
            ++position;
        while (position < text.size() && !scanner.Ends(text[position], text.first(position)));
    }
    return stripped;
}
