#pragma once

#include "documents/template/template_value.h"

#include <span>

class TTemplateScope;

/// One step of a variable's path: a name in upper case, or an index.
using TVariablePart = std::variant<QString, qint64>;
using TVarList = std::vector<TVariablePart>;

/// What follows a "$".
struct TVariableReference
{
    /// Empty for the variables of loops and filters.
    QString Namespace;
    qint64 Index = -1;
    QString Name;
    /// The steps that lead on into arrays.
    TVarList Details;
};

/// The length of the variable text that `text` begins with.
qsizetype VariableTextLength(QStringView text);

/// Reads a variable text, given without its "$". Throws when it is malformed.
TVariableReference GetVariableProperties(const TTemplateScope& scope, const QString& text);

/// Walks into arrays; null as soon as a step finds nothing.
TVariableRecord GetVariableDetails(TVariableRecord value, std::span<const TVariablePart> steps);
