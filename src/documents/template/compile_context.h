#pragma once

#include "documents/template/info_provider.h"
#include "documents/template/template_scope.h"

/// How an engine reads templates. They take effect when a template is compiled.
struct TTemplateOptions
{
    /// Encodes the output of every variable and function.
    bool AutoHTMLEncode = false;
    /// String constants understand backslash escapes.
    bool AllowEspacesInStrings = true;
    /// Drops one line break after each tag of an if or foreach block.
    bool StripLineBreaksAfterBlocks = false;
};

/// All that the parsers of expressions and tags look up.
struct TCompileContext
{
    const TTemplateOptions& Options;
    const TTemplateInfoProvider& Registry;
    const TTemplateScope& Scope;
};

/// A compiled expression.
using TOperation = std::function<TVariableRecord(TTemplateScope&)>;

/// A compiled piece of a template, which appends to the output.
using TTemplateAction = std::function<void(TTemplateScope&, QString& output)>;
