#pragma once

#include <QRegularExpression>

#include <optional>

// Turns fragments of an offer page into field values. For any thread.

/// A pattern for offer pages, in which "." also matches line breaks. Keep it, as compiling is the expensive part.
class TPagePattern : public QRegularExpression
{
public:
    explicit TPagePattern(const QString& pattern);

    /// That group of the first match, or nothing without a match.
    std::optional<QString> Find(const QString& text, int group = 0) const;
};

/// The number without its plus and separators. A zero right after the country code becomes "(0)".
QString NormalizePhoneNumber(QString number);

QString StripHtmlTags(QString html);
QString RemoveQuoteChars(QString text);

/// Raises "a" to "z" at the start and after each blank.
QString CapitalizeWords(QString text);

/// Decodes one entity after the other, so that most of those written with "&amp;" are decoded twice.
QString DecodeHtmlEntities(QString text);

/// Removes every tab, line feed and carriage return.
QString RemoveTabsAndBreaks(QString text);
