#pragma once

#include <QHash>
#include <QStringList>

#include <optional>

/// What follows the word of a tag; nothing when the tag is another. A word alone may be in any letter case, a word
/// with something after it only as given.
std::optional<QString> TagCommand(const QString& tag, const QString& word);

/// Takes the text before the first character outside double quotes that `isEnd` accepts off the front of `text`.
/// The quotes are dropped, and two of them inside a quoted stretch give one.
QString TakeUnquoted(QStringView& text, bool (*isEnd)(QChar));

/// The attributes of a tag: `from=$list filter="$x > 1"`.
class TTagAttributes
{
public:
    /// Throws for a name that is not allowed, or is given twice.
    TTagAttributes(const QString& command, const QStringList& allowedNames);

    /// The fallback stands in for an attribute that is missing or empty.
    QString Value(const QString& name, const QString& fallback = {}) const;

private:
    QHash<QString, QString> fValues;
};
