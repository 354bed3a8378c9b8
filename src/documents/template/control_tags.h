#pragma once

#include "documents/template/compile_context.h"

/// The action of capturearray, assign, releasearray or release; none for any other tag.
TTemplateAction CompileStoreTag(const TCompileContext& context, const QString& tag);

/// Whether the tag is one of the five if tags with `prefix` in front, which is empty or "else".
bool IsConditionTag(const QString& tag, const QString& prefix);

/// The condition of such a tag.
TOperation CompileCondition(const TCompileContext& context, const QString& tag, const QString& prefix);

/// What a foreach tag says.
struct TForEachHeader
{
    TForEachHeader(const TCompileContext& context, const QString& command);

    TVariableReference Source;
    TForEachData Names;
    /// No limit unless it is above 0.
    int MaxItems = 0;
};

TTemplateAction ForEachAction(TForEachHeader header, TTemplateAction body, TTemplateAction otherwise);
