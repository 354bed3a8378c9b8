#pragma once

#include <QStringList>

#include <vector>

/// Splits texts at every occurrence of one separator. A separator of one character is found by a plain scan, a longer
/// one by a Quick Search over a table of shifts for every 16-bit character, which is built once for each separator.
/// Keep one for many splits; for one thread at a time.
class TStringDivider
{
public:
    explicit TStringDivider(const QString& pattern = {}) { SetPattern(pattern); }

    const QString& Pattern() const { return fPattern; }
    void SetPattern(const QString& pattern);

    /// The pieces before, between and after the occurrences, found from the left without overlap. A text without one
    /// is the only piece, so an empty text gives one empty piece; so does every text for the empty separator.
    QStringList Explode(QStringView text) const;
    QStringList Explode(QStringView text, const QString& pattern);

private:
    bool MatchesAt(QStringView text, qsizetype position) const;

    QString fPattern;
    /// How far the window moves when the character right behind it is this one; empty for a short separator.
    std::vector<quint32> fSkip;
};
