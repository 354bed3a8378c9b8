/*
 * Turns words into digits by sound and looks for a word with a given code. ColognePhoneticCode
 * reduces the text to lower-case German letters, maps each with regard to its neighbours and drops
 * repeats; HasWordWithCode compares whole codes, word by word.
 */
#include "phonetics.h"

#include <QRegularExpression>

namespace {

constexpr std::pair<QStringView, QStringView> PlainCodes[] = {
    {u"aeijouyäöü", u"0"}, {u"b", u"1"},  {u"fvw", u"3"}, {u"gkq", u"4"},
    {u"l", u"5"},          {u"mn", u"6"}, {u"r", u"7"},   {u"szß", u"8"},
};

bool IsOneOf(QChar letter, QStringView letters)
{
    return letters.contains(letter);
}

/// `previous` and `next` are null at the ends of the word.
QStringView PhoneticDigit(QChar previous, QChar letter, QChar next)
{
    switch (letter.unicode()) {
    case u'c':
        // Before l or r, a c gives 4 only at the start of a word; inside it gives 8.
        if (previous.isNull())
            return IsOneOf(next, u"ahkloqrux") ? u"4" : u"8";
        return !IsOneOf(previous, u"szß") && IsOneOf(next, u"ahkoqux") ? u"4" : u"8";
    case u'd':
    case u't':
        return IsOneOf(next, u"cszß") ? u"8" : u"2";
    case u'p':
        return next == u'h' ? u"3" : u"1";
    case u'x':
        return IsOneOf(previous, u"ckq") ? QStringView(u"8") : u"48";
    default:
        for (const auto& [letters, code] : PlainCodes) {
            if (IsOneOf(letter, letters))
                return code;
        }
        // Of the letters that LettersOf keeps, only h gets here, and it leaves no digit.
        return {};
    }
}

QString LettersOf(QStringView text)
{
    QString letters;
    for (const QChar character : text) {
        // Capital umlauts fail this test, so callers must lower the text first.
        if (character.isLetter() && (character.unicode() <= u'z' || IsOneOf(character, u"äöüß")))
            letters += character.toLower();
    }
    return letters;
}

} // namespace

QString ColognePhoneticCode(QStringView text)
{
    // The null characters give the first and the last letter a neighbour to look at.
    const QString letters = QChar() + LettersOf(text) + QChar();
    QString code;
    for (qsizetype i = 1; i < letters.size() - 1; ++i) {
        for (const QChar digit : PhoneticDigit(letters[i - 1], letters[i], letters[i + 1])) {
            // A 0 survives only as the first digit: "Anna" yields 0, 6, 6, 0 and is kept as "06".
            if (code.isEmpty() || (digit != code.back() && digit != u'0'))
                code += digit;
        }
    }
    return code;
}

bool HasWordWithCode(const QString& text, const QString& code)
{
    static const QRegularExpression word(R"([^\d()\s][A-zäöüß-]{3,})");
    const QString lowered = text.toLower();
    for (const QRegularExpressionMatch& match : word.globalMatch(lowered)) {
        if (ColognePhoneticCode(match.capturedView()) == code)
            return true;
    }
    return false;
}
