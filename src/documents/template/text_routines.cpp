#include "text_routines.h"

#include "documents/template/template_error.h"

#include <algorithm>

namespace {

bool IsApostrophe(QChar character)
{
    return character == u'\'' || character == u'’';
}

bool IsLineSeparator(QChar character)
{
    return QStringView(u"\n\r\u0085\u2028\u2029").contains(character);
}

bool BeginsLine(const QString& text, qsizetype position)
{
    return position > 0 && IsLineSeparator(text[position - 1]) && !IsLineSeparator(text[position]);
}

/// Where a wrapped line ends, and where the next begins.
struct TLineEnd
{
    qsizetype End;
    qsizetype Next;
    bool NeedsBreak = false;
};

TLineEnd FindLineEnd(QStringView text, qsizetype start, qint64 width, const QString& lineBreak)
{
    QChar openQuote;
    qsizetype blank = start;
    for (qsizetype position = start; position < text.size(); ++position) {
        const QChar character = text[position];
        if (character == u'"' || character == u'\'') {
            if (openQuote.isNull() || openQuote == character)
                openQuote = openQuote.isNull() ? character : QChar();
        } else if (openQuote.isNull()) {
            if (!lineBreak.isEmpty() && text.sliced(position).startsWith(lineBreak))
                return {position + lineBreak.size(), position + lineBreak.size()};
            if (character.isSpace())
                blank = position;
        }
        if (openQuote.isNull() && position - start + 1 >= width && blank > start) {
            const QStringView rest = text.sliced(blank + 1);
            return {blank, blank + 1, !rest.isEmpty() && !rest.startsWith(u"\r\n")};
        }
    }
    return {text.size(), text.size()};
}

} // namespace

bool IsBlankChar(QChar character)
{
    return character <= u' ' || character.isSpace();
}

bool IsWordChar(QChar character)
{
    return character.isLetter() || character.category() == QChar::Mark_NonSpacing ||
           character.category() == QChar::Punctuation_Dash || IsApostrophe(character);
}

QChar CharAtOrNull(const QString& text, qsizetype position)
{
    return position >= 1 && position <= text.size() ? text[position - 1] : QChar();
}

bool StartsWithWord(const QString& word, const QString& text)
{
    return text.size() > word.size() && text.startsWith(word) && IsBlankChar(text[word.size()]);
}

std::optional<bool> TryParamToBool(const QString& text)
{
    if (text == u"1" || text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text == u"0" || text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString TrimBlanks(const QString& text)
{
    return TrimLeftBlanks(TrimRightBlanks(text));
}

QString TrimLeftBlanks(const QString& text)
{
    return text.sliced(std::ranges::find_if_not(text, IsBlankChar) - text.begin());
}

QString TrimRightBlanks(const QString& text)
{
    return text.chopped(std::find_if_not(text.rbegin(), text.rend(), IsBlankChar) - text.rbegin());
}

QString CapitalizeText(QString text, bool alsoWordsWithDigits)
{
    const auto continuesWord = [](QChar c) { return c.isLetter() || c.isDigit() || IsApostrophe(c); };
    for (auto word = text.begin(); word != text.end();) {
        const auto wordEnd = std::find_if_not(word, text.end(), continuesWord);
        if (word->isLetter() &&
            (alsoWordsWithDigits || std::none_of(word, wordEnd, [](QChar c) { return c.isDigit(); })))
            *word = word->toUpper();
        word = std::find_if(wordEnd, text.end(), continuesWord);
    }
    return text;
}

qint64 CountCharacters(const QString& text, bool countWhiteSpace)
{
    return std::ranges::count_if(text, [&](QChar character) { return countWhiteSpace || !character.isSpace(); });
}

qint64 CountWords(const QString& text)
{
    qint64 words = 0;
    bool inWord = false;
    for (const QChar character : text) {
        words += !inWord && character.isLetter();
        inWord = inWord ? IsWordChar(character) : character.isLetter();
    }
    return words;
}

qint64 CountParagraphs(const QString& text)
{
    qint64 paragraphs = 1;
    for (qsizetype position = 0; position < text.size(); ++position)
        paragraphs += BeginsLine(text, position);
    return paragraphs;
}

QString TruncateText(const QString& text, qint64 length, const QString& ending, bool breakWords, bool middle)
{
    QString trimmed = TrimBlanks(text);
    length = std::max<qint64>(length, 0);
    if (length >= trimmed.size())
        return trimmed;
    if (middle)
        return text.first(length / 2) + ending + text.last(length / 2);
    if (breakWords)
        return trimmed.first(length) + ending;

    qsizetype kept = length + 1;
    for (const bool dropsWordChars : {true, false}) {
        while (kept > length / 2 && IsWordChar(trimmed[kept - 1]) == dropsWordChars)
            --kept;
    }
    return trimmed.first(kept) + ending;
}

QString StripText(const QString& text, const QString& replacement)
{
    QString stripped;
    for (qsizetype position = 0; position < text.size(); ++position) {
        if (!text[position].isSpace())
            stripped += text[position];
        else if (position == 0 || !text[position - 1].isSpace())
            AppendText(stripped, replacement);
    }
    return stripped;
}

QString SpacifyText(const QString& text, const QString& separator)
{
    QString spaced;
    for (const QChar character : text) {
        if (!spaced.isEmpty() && !character.isLowSurrogate())
            AppendText(spaced, separator);
        spaced += character;
    }
    return spaced;
}

QString IndentLines(const QString& text, const QString& indent)
{
    QString indented;
    for (qsizetype position = 0; position < text.size(); ++position) {
        if (BeginsLine(text, position))
            AppendText(indented, indent);
        indented += text[position];
    }
    return indented;
}

QString WordwrapText(const QString& text, qint64 width, const QString& lineBreak)
{
    QString wrapped;
    for (qsizetype start = 0; start < text.size();) {
        const TLineEnd line = FindLineEnd(text, start, width, lineBreak);
        AppendText(wrapped, QStringView(text).sliced(start, line.End - start));
        if (line.NeedsBreak)
            AppendText(wrapped, lineBreak);
        start = line.Next;
    }
    return wrapped;
}

QString Soundex(const QString& text)
{
    // For A to Z: "0" carries no digit and separates equal ones, "-" carries none and does not.
    constexpr QStringView Digits = u"0123012-02245501262301-202";
    constexpr qsizetype Length = 4;

    QString code;
    QChar previous;
    for (const QChar character : text) {
        const QChar upper = character.unicode() < 128 ? character.toUpper() : character;
        const QChar digit = upper >= u'A' && upper <= u'Z' ? Digits[upper.unicode() - u'A'] : u'0';
        if (code.isEmpty())
            code += upper;
        else if (digit > u'0' && digit != previous)
            code += digit;
        if (digit != u'-')
            previous = digit;
    }
    return code.isEmpty() ? code : code.leftJustified(Length, u'0', true);
}
