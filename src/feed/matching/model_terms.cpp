/*
 * Builds the terms that find a model in an offer's title. The model is either a wrapped
 * expression, which Unwrap extracts, or plain text that is joined to the make.
 */
#include "model_terms.h"

#include "base/text.h"
#include "model/search_entry.h"

namespace {

QString WithBlanks(QString text)
{
    return text.replace(u'_', u' ');
}

/// The expression inside WRAPPER('...').
QString Unwrap(const QString& text, const QString& wrapper)
{
    QString expression = ReplaceFirst(WithBlanks(text), wrapper + u'(', "").remove(u'\'');
    // The expression may hold brackets of its own, so only the last closing one goes.
    const qsizetype closing = expression.lastIndexOf(u')');
    return closing < 0 ? expression : expression.remove(closing, 1);
}

} // namespace

TCarModelTerms CarModelTerms(const QString& make, const QString& modelID)
{
    // In a car's expression "#" stands for an underscore, and "$" for an apostrophe.
    if (modelID.startsWith(u"REGEXP")) {
        const TTerm term = TTerm::Pattern(Unwrap(modelID, "REGEXP").replace(u'#', u'_').replace(u'$', u'\''));
        return {term, term};
    }
    if (modelID.contains(u"PREGEXP")) {
        const TTerm term = TTerm::RegEx(Unwrap(modelID, "PREGEXP").replace(u'#', u'_'));
        return {term, term};
    }
    const QString model = WithBlanks(modelID) + u'%';
    // With model 200 the first term also finds the make followed by "E-Klasse 200".
    return {TTerm::Pattern(make + R"(\s((\w{0,4})[-|\s]{0,1}Klasse\s?(.*?))?)" + model),
            TTerm::Pattern(make + u' ' + model)};
}

TTerm TypedModelTerm(const QString& make, const QString& model)
{
    if (model.contains(u"REGEXP"))
        return TTerm::Pattern(Unwrap(model, "REGEXP"));
    return TTerm::Pattern((make == AllMakes ? QString() : make + u' ') + WithBlanks(model) + u'%');
}
