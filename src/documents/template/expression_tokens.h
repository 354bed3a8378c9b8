#pragma once

#include "documents/template/compile_context.h"
#include "documents/template/operators.h"

/// A token of an expression. Exactly one member is set, until an operator has taken its operands and becomes one.
struct TExpressionItem
{
    TOperation Operand;
    const TOperator* Operator = nullptr;
    QString FunctionName;
    /// "(", ")" or ",".
    QChar Punctuation;
};

/// Throws for a character that begins no token, for a malformed constant or variable, and for too many tokens.
std::vector<TExpressionItem> Tokenize(const TCompileContext& context, const QString& expression);

/// The operation that reads a variable, given without its "$".
TOperation VariableOperation(const TCompileContext& context, const QString& variableText);
