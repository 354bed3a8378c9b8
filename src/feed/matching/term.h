#pragma once

#include <QRegularExpression>

/// A search term, compiled once and looked for anywhere in a text, whatever the letter case. Beyond the signs that each
/// kind explains, a term is the dealer's own regular expression.
class TTerm
{
public:
    /// Finds nothing.
    TTerm() = default;

    /// "%" stands for any text, "-" for an optional hyphen or blank. An empty term finds nothing.
    static TTerm Wildcard(const QString& term);

    /// The first "$" stands for any text, "%" for a blank, a digit or the end.
    static TTerm Pattern(const QString& term);

    /// Must end a word. An empty term finds nothing.
    static TTerm Word(const QString& term);

    static TTerm RegEx(const QString& pattern);

    /// Sounds like a word. An empty term finds nothing.
    static TTerm Phonetic(const QString& term);

    /// A term that is no valid expression finds nothing.
    bool IsBroken() const { return fKind == TKind::Broken; }

    bool IsIn(const QString& text) const;

private:
    enum class TKind { Nothing, Broken, Expression, Word, Sound };

    TTerm(TKind kind, QRegularExpression expression);

    TKind fKind = TKind::Nothing;
    QRegularExpression fExpression;
    QString fSound;
};
