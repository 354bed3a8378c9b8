#include "string_divider.h"

#include <limits>

void TStringDivider::SetPattern(const QString& pattern)
{
    if (pattern == fPattern)
        return;
    fPattern = pattern;
    fSkip.clear();
    const qsizetype length = pattern.size();
    if (length < 2)
        return;
    // A character that is not in the separator lets the window jump past it; one that is lines up its last occurrence.
    fSkip.assign(std::numeric_limits<char16_t>::max() + 1, quint32(length + 1));
    for (qsizetype j = 0; j < length; ++j)
        fSkip[pattern[j].unicode()] = quint32(length - j);
}

QStringList TStringDivider::Explode(QStringView text, const QString& pattern)
{
    SetPattern(pattern);
    return Explode(text);
}

QStringList TStringDivider::Explode(QStringView text) const
{
    const qsizetype length = fPattern.size();
    if (length < 2)
        return length == 0 ? QStringList{text.toString()} : text.toString().split(fPattern[0]);

    QStringList pieces;
    qsizetype start = 0;
    qsizetype window = 0;
    // The character right behind the window decides the shift, so the last window is tested on its own.
    while (window < text.size() - length) {
        if (MatchesAt(text, window)) {
            pieces << text.sliced(start, window - start).toString();
            start = window += length;
        } else {
            window += fSkip[text[window + length].unicode()];
        }
    }
    if (window == text.size() - length && MatchesAt(text, window)) {
        pieces << text.sliced(start, window - start).toString();
        start = window + length;
    }
    pieces << text.sliced(start).toString();
    return pieces;
}

bool TStringDivider::MatchesAt(QStringView text, qsizetype position) const
{
    return text[position] == fPattern.front() && text[position + fPattern.size() - 1] == fPattern.back() &&
           text.sliced(position + 1, fPattern.size() - 2) == QStringView(fPattern).sliced(1, fPattern.size() - 2);
}
