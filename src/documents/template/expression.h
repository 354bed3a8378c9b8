#pragma once

#include "documents/template/compile_context.h"

/// Compiles an expression. Throws when it is malformed.
TOperation ParseExpression(const TCompileContext& context, const QString& expression);
