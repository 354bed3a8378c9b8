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
