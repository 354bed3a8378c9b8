#pragma once

#include "base/result.h"
#include "documents/template/compile_context.h"

/// Compiles a whole template. The error is one line: what is wrong, and at which line and position.
TResult<TTemplateAction> CompileTemplate(const TCompileContext& context, const QString& document);
