#pragma once

#include "base/text.h"

#include <stdexcept>

/// A fault of a template, found while it is compiled or run.
class ETemplateException : public std::runtime_error
{
public:
    /// Each "%s" or "%d" of the message is filled with the next argument.
    explicit ETemplateException(const char* message, const QStringList& arguments = {})
        : std::runtime_error(FormatText(message, arguments).toStdString())
    {
    }

    QString Message() const { return QString::fromUtf8(what()); }
};

/// The longest text that a modifier or function takes or makes. A few of them that each multiply a text, nested or in
/// a chain, would otherwise eat all memory.
constexpr qsizetype LongestTemplateText = 1 << 20;

/// Throws when a text that is being made would grow to `length` characters, past the longest.
inline void CheckTextLength(qsizetype length)
{
    if (length > LongestTemplateText)
        throw ETemplateException("Text is too long");
}

/// Appends, or throws when that would make the text too long.
inline void AppendText(QString& text, QStringView part)
{
    CheckTextLength(text.size() + part.size());
    text += part;
}
