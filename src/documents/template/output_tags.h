#pragma once

#include "documents/template/compile_context.h"

TTemplateAction RawOutputAction(const QString& text);

/// The action of a tag that writes a delimiter, a variable or a function's result; none for any other tag.
TTemplateAction CompileOutputTag(const TCompileContext& context, const QString& tag);
