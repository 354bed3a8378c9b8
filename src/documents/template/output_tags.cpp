/*
 * Turns a tag that writes something into an action that appends text to the output when the
 * template runs. CompileOutputTag recognises the kind of tag and passes the operation that yields
 * the value, with the rest of the tag, to ValueOutputAction. There the chain of modifiers is
 * parsed and checked at once, so an unknown modifier or a wrong parameter count fails the
 * compilation and not the run. The finished action evaluates the value, applies the modifiers from
 * left to right and appends the result.
 */
#include "output_tags.h"

#include "documents/template/encoders.h"
#include "documents/template/expression.h"
#include "documents/template/expression_tokens.h"
#include "documents/template/tag_syntax.h"
#include "documents/template/template_error.h"
#include "documents/template/text_routines.h"

namespace {

struct TModifierAction
{
    TVariableModifier Modifier;
    TModifierParams Params;
};

// An array is modified item by item, to any depth, and keeps its keys; an empty one comes back
// empty without the modifier being called.
TVariableRecord ModifyVariable(const TModifierAction& action, const TVariableRecord& value)
{
    if (!value.IsArray()) {
        CheckTextLength(value.ToString().size());
        return Bounded(action.Modifier.ModVariable(value, action.Params));
    }
    TVariableArray items = value.Items();
    for (TVariableArrayItem& item : items)
        item.Item = ModifyVariable(action, item.Item);
    return items;
}

QStringView SkipBlanks(QStringView text)
{
    return {std::ranges::find_if_not(text, IsBlankChar), text.end()};
}

/// Takes `name:parameter:parameter` off the front of a chain.
TModifierAction TakeModifier(const TCompileContext& context, QStringView& chain)
{
    const auto endsName = [](QChar c) { return IsBlankChar(c) || QStringView(u":{|}").contains(c); };
    const QString name = QStringView(chain.begin(), std::ranges::find_if(chain, endsName)).toString();
    chain = chain.sliced(name.size());

    QStringList params;
    while (chain.startsWith(u':')) {
        chain = chain.sliced(1);
        // Quotes let a parameter contain ":" or "|". Blanks do not end it, so they stay part of
        // it.
        params << TakeUnquoted(chain, [](QChar c) { return c == u':' || c == u'|'; });
    }
    // A trailing colon does not count as a parameter: "name:a:" has one. Just one empty parameter
    // is dropped, so "name:a::" has two, "a" and an empty one.
    if (!params.isEmpty() && params.last().isEmpty())
        params.removeLast();

    const std::optional<TVariableModifier> modifier = context.Registry.FindModifier(name);
    if (!modifier)
        throw ETemplateException(R"(Modifier "%s" do not found)", {name});
    if (params.size() < modifier->MinParams || params.size() > modifier->MaxParams) {
        throw ETemplateException("Invalid parameters count (%d), required %d-%d in modified %s",
                                 {QString::number(params.size()), QString::number(modifier->MinParams),
                                  QString::number(modifier->MaxParams), modifier->Name});
    }
    return {*modifier, {params}};
}

/// `command` is the text that a complaint quotes.
TTemplateAction ValueOutputAction(const TCompileContext& context, TOperation source, QStringView chain,
                                  const QString& command)
{
    std::vector<TModifierAction> modifiers;
    while (!(chain = SkipBlanks(chain)).isEmpty()) {
        if (chain.front() != u'|')
            throw ETemplateException(R"(Unexpected symbol "%s" in template command "%s")", {chain.front(), command});
        chain = SkipBlanks(chain.sliced(1));
        modifiers.push_back(TakeModifier(context, chain));
    }

    // The action owns all it needs and holds no reference to the context. The encoding option is
    // read here, so a later change of it does not affect a compiled template.
    return [source = std::move(source), modifiers = std::move(modifiers),
            encodes = context.Options.AutoHTMLEncode](TTemplateScope& scope, QString& output) {
        TVariableRecord value = source(scope);
        for (const TModifierAction& modifier : modifiers)
            value = ModifyVariable(modifier, value);
        // Encoding comes last, so the modifiers see the plain text.
        output += encodes ? HTMLEncode(value.ToString()) : value.ToString();
    };
}

/// The length of a call up to and including the ")" that closes its first "(".
qsizetype CallLength(const QString& tag)
{
    int depth = 0;
    bool inQuotes = false;
    // In `f(a(1), ")") | m` the depth runs 1, 2, 1, the quoted ")" is passed over, and the last
    // one brings 0, for a length of 12.
    for (qsizetype position = 0; position < tag.size(); ++position) {
        if (tag[position] == u'"')
            inQuotes = !inQuotes;
        else if (!inQuotes && tag[position] == u'(')
            ++depth;
        else if (!inQuotes && tag[position] == u')' && --depth == 0)
            return position + 1;
    }
    throw ETemplateException(R"(Invalid function "%s" declaration)", {tag});
}

} // namespace

TTemplateAction RawOutputAction(const QString& text)
{
    return [text](TTemplateScope&, QString& output) { output += text; };
}

TTemplateAction CompileOutputTag(const TCompileContext& context, const QString& tag)
{
    if (SameText(tag, u"ldelim") || SameText(tag, u"rdelim"))
        return RawOutputAction(SameText(tag, u"ldelim") ? "{" : "}");

    if (tag.startsWith(u'$')) {
        const QStringView text = QStringView(tag).sliced(1);
        const qsizetype length = VariableTextLength(text);
        const QStringView chain = SkipBlanks(text.sliced(length));
        // A stray character cuts the variable short, and is the better thing to complain of.
        const bool isWhole = chain.isEmpty() || chain.front() == u'|';
        // The empty operation is never run: the chain then starts with something other than "|",
        // and ValueOutputAction throws on it. Compiling the shortened variable first could raise a
        // less useful complaint.
        return ValueOutputAction(
            context, isWhole ? VariableOperation(context, text.first(length).toString()) : TOperation(), chain, tag);
    }

    // An unknown function name is no error here; the empty action tells the caller that the tag is
    // of another kind.
    if (!tag.contains(u'(') || !context.Registry.FindFunction(TrimBlanks(tag.section(u'(', 0, 0))))
        return {};
    const qsizetype length = CallLength(tag);
    const QString chain = TrimBlanks(tag.sliced(length));
    return ValueOutputAction(context, ParseExpression(context, tag.first(length)), chain, chain);
}
