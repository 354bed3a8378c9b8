/*
 * Compiles a template into one action and runs it, turning template exceptions from the run into
 * error results.
 */
#include "template_engine.h"

#include "documents/template/compiler.h"
#include "documents/template/template_error.h"

TStatus TTemplateEngine::Compile(const QString& document)
{
    // Cleared first, so that a failed compilation does not leave the previous template to be run.
    fActions = nullptr;
    TResult<TTemplateAction> compiled = CompileTemplate({Options, Registry, Scope}, document);
    if (!compiled)
        return compiled.Error();
    fActions = std::move(*compiled);
    return {};
}

TResult<QString> TTemplateEngine::Execute()
{
    QString output;
    try {
        if (fActions)
            fActions(Scope, output);
    } catch (const ETemplateException& error) {
        // The output written before the failure is dropped.
        return TError{error.Message()};
    }
    return output;
}

TResult<QString> TTemplateEngine::Execute(const QString& pattern)
{
    const TStatus compiled = Compile(pattern);
    return compiled ? Execute() : compiled.Error();
}
