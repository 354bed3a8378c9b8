/*
 * Compiles a dealer's search term into an expression or a phonetic code and looks for it in texts.
 * The factories choose the kind, and IsIn matches accordingly.
 */
#include "term.h"

#include "base/text.h"
#include "feed/log.h"
#include "feed/matching/phonetics.h"

TTerm::TTerm(TKind kind, QRegularExpression expression) : fKind(kind), fExpression(std::move(expression))
{
    if (fExpression.isValid())
        return;
    // This kind makes IsIn return false without trying the expression.
    fKind = TKind::Broken;
    qCWarning(LogFeed) << "A saved search has a broken term:" << fExpression.pattern() << fExpression.errorString();
}

TTerm TTerm::Wildcard(const QString& term)
{
    return term.isEmpty() ? TTerm() : TTerm(TKind::Expression, LikeRegEx(term));
}

TTerm TTerm::Pattern(const QString& term)
{
    // The "$" goes first, because the replacement of "%" brings in a "$" of its own.
    return RegEx(ReplaceFirst(term, "$", "(.*?)").replace(u'%', R"((\s|$|\d))"));
}

TTerm TTerm::Word(const QString& term)
{
    if (term.isEmpty())
        return {};
    return {TKind::Word, CaselessRegEx(R"((.*?)[-\s\.]*)" + term.toLower() + R"([-\s\.]+(.*?))")};
}

TTerm TTerm::RegEx(const QString& pattern)
{
    return {TKind::Expression, CaselessRegEx(pattern.toLower())};
}

TTerm TTerm::Phonetic(const QString& term)
{
    TTerm sound;
    if (!term.isEmpty()) {
        sound.fKind = TKind::Sound;
        // Lowered first, because ColognePhoneticCode drops capital umlauts.
        sound.fSound = ColognePhoneticCode(term.toLower());
    }
    return sound;
}

bool TTerm::IsIn(const QString& text) const
{
    switch (fKind) {
    case TKind::Expression:
        return fExpression.match(text).hasMatch();
    case TKind::Word:
        // The expression needs a blank, hyphen or dot after the term, so the added blank lets the
        // last word of the text match.
        return fExpression.match(u' ' + text + u' ').hasMatch();
    case TKind::Sound:
        return HasWordWithCode(text, fSound);
    default:
        return false;
    }
}
