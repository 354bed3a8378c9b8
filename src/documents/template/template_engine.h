#pragma once

#include "base/result.h"
#include "documents/template/compile_context.h"

/// Compiles a template and runs it against its namespaces; docs/templates.md has the language. An engine is for one
/// thread at a time, and engines share nothing that changes.
class TTemplateEngine
{
public:
    explicit TTemplateEngine(const IClock& clock) : Scope(clock) {}

    /// Replaces the compiled template. The namespaces that it names must have been added to `Scope` before.
    TStatus Compile(const QString& document);
    bool Compiled() const { return fActions != nullptr; }

    /// The output of the compiled template, which is empty without one. Running can fail, as in a division by zero.
    TResult<QString> Execute();

    /// Compiles and runs.
    TResult<QString> Execute(const QString& pattern);

    TTemplateOptions Options;
    TTemplateInfoProvider Registry = TTemplateInfoProvider::Defaults();
    TTemplateScope Scope;

private:
    TTemplateAction fActions;
};
