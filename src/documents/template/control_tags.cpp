/*
 * Compiles the tags that store values, test conditions and run loops. The work is split in two:
 * attributes and expressions are parsed while the template is compiled, and the lambdas returned
 * keep the results and read values from the scope at each run. CompileStoreTag handles a tag
 * completely, whereas for conditions and foreach the caller reads the blocks between the tags and
 * joins them to what is compiled here. Captures are kept in the scope, not in the compiled
 * actions.
 */
#include "control_tags.h"

#include "documents/template/expression.h"
#include "documents/template/expression_tokens.h"
#include "documents/template/tag_syntax.h"
#include "documents/template/template_error.h"
#include "documents/template/text_routines.h"

namespace {

struct TConditionKind
{
    const char* Word;
    /// The test of a variable; the plain "if" has an expression instead.
    bool (*Holds)(const TVariableRecord&) = nullptr;
};

constexpr TConditionKind ConditionKinds[] = {
    {"if"},
    {"ifdef", [](const TVariableRecord& value) { return !value.IsNull(); }},
    {"ifndef", [](const TVariableRecord& value) { return value.IsNull(); }},
    {"ifempty", [](const TVariableRecord& value) { return value.IsEmpty(); }},
    {"ifnempty", [](const TVariableRecord& value) { return !value.IsEmpty(); }},
};

const TConditionKind* FindConditionKind(const QString& tag, const QString& prefix)
{
    const auto* kind = std::ranges::find_if(ConditionKinds, [&](const TConditionKind& candidate) {
        // A prefix of "else" makes the words elseif, elseifdef and so on. The first match wins, so
        // this relies on TagCommand to tell if from ifdef.
        return TagCommand(tag, prefix + candidate.Word).has_value();
    });
    return kind == std::end(ConditionKinds) ? nullptr : kind;
}

TVariableReference SourceOf(const TCompileContext& context, const TTagAttributes& attributes)
{
    const QString from = attributes.Value("from");
    if (from.size() < 2 || !from.startsWith(u'$'))
        throw ETemplateException("From parameter required in foreach or capturearray block");
    return GetVariableProperties(context.Scope, from.sliced(1));
}

// An attribute left out gives an empty operation, which callers have to test before they call it.
TOperation OptionalExpression(const TCompileContext& context, const QString& expression)
{
    return expression.isEmpty() ? TOperation() : ParseExpression(context, expression);
}

TTemplateAction CaptureArrayAction(const TCompileContext& context, const QString& command)
{
    const TTagAttributes attributes(command, {"from", "item", "variable", "filter"});
    const TVariableReference source = SourceOf(context, attributes);
    const TOperation filter = OptionalExpression(context, attributes.Value("filter"));
    return [source, filter, itemName = attributes.Value("item", "item"),
            name = attributes.Value("variable", "var")](TTemplateScope& scope, QString&) {
        // Without a filter nothing is rejected. Otherwise the filter runs through TestItem with
        // the item under itemName, so its expression can refer to the item by that name.
        const auto isRejected = [&](const TVariableArrayItem& item) {
            return filter && !scope.TestItem(itemName, item.Item, [&] { return filter(scope).ToBool(); });
        };
        TVariableArray items = scope.GetVariable(source).Items();
        std::erase_if(items, isRejected);
        // When no item is left, a default record is stored in place of an array without items.
        scope.SetCapture(name, items.empty() ? TVariableRecord() : TVariableRecord(std::move(items)));
    };
}

TTemplateAction AssignAction(const TCompileContext& context, const QString& command)
{
    const TTagAttributes attributes(command, {"variable", "value"});
    return [name = attributes.Value("variable", "var"),
            value = OptionalExpression(context, attributes.Value("value"))](TTemplateScope& scope, QString&) {
        // Without a value the tag does nothing, so an earlier capture of that name stays.
        if (value)
            scope.SetCapture(name, value(scope));
    };
}

TTemplateAction ReleaseAction(const TCompileContext&, const QString& command)
{
    const QString name = TTagAttributes(command, {"variable"}).Value("variable", "var");
    return [name](TTemplateScope& scope, QString&) { scope.ReleaseCapture(name); };
}

TForEachData BeginLoop(TTemplateScope& scope, const TForEachHeader& header)
{
    // Starts from a copy, because the compiled header serves each run again.
    TForEachData loop = header.Names;
    const TNamespaceProvider* provider =
        header.Source.Namespace.isEmpty() ? scope.FindIndexedNamespace(header.Source.Name) : nullptr;
    if (provider) {
        const auto [min, max] = provider->GetIndexProperties();
        loop.Namespace = header.Source.Name;
        loop.MinIndex = min;
        // Both bounds belong to the range: 0 to 4 makes 5, and 0 to -1 makes none. Widening before
        // the subtraction keeps it from overflowing a narrower type.
        loop.Total = std::max<qint64>(qint64{max} - min + 1, 0);
    } else {
        loop.VarData = scope.GetVariable(header.Source);
        loop.Total = std::ssize(loop.VarData.Items());
    }
    // Zero or less means no limit; a limit of 3 turns 8 items into 3, and one of 10 leaves them at
    // 8.
    if (header.MaxItems > 0)
        loop.Total = std::min<qint64>(loop.Total, header.MaxItems);
    return loop;
}

} // namespace

TTemplateAction CompileStoreTag(const TCompileContext& context, const QString& tag)
{
    constexpr std::pair<const char*, TTemplateAction (*)(const TCompileContext&, const QString&)> Tags[] = {
        {"capturearray", CaptureArrayAction},
        {"releasearray", ReleaseAction},
        {"assign", AssignAction},
        {"release", ReleaseAction},
    };
    for (const auto& [word, compile] : Tags) {
        if (const std::optional<QString> command = TagCommand(tag, word))
            return compile(context, *command);
    }
    return {};
}

bool IsConditionTag(const QString& tag, const QString& prefix)
{
    return FindConditionKind(tag, prefix) != nullptr;
}

// The tag must be one that IsConditionTag accepts with the same prefix, since the result of the
// search is dereferenced without a test.
TOperation CompileCondition(const TCompileContext& context, const QString& tag, const QString& prefix)
{
    const TConditionKind& kind = *FindConditionKind(tag, prefix);
    const QString command = TrimBlanks(*TagCommand(tag, prefix + kind.Word));
    if (!kind.Holds)
        return ParseExpression(context, command);

    const QString variable = command.mid(1);
    // The variable must fill the whole command, so text behind it is refused.
    if (!command.startsWith(u'$') || variable.size() < 2 || VariableTextLength(variable) < variable.size())
        throw ETemplateException(R"(Invalid variable declaration "%s" in if block)", {command});
    return [holds = kind.Holds, read = VariableOperation(context, variable)](TTemplateScope& scope) {
        return TVariableRecord(holds(read(scope)));
    };
}

TForEachHeader::TForEachHeader(const TCompileContext& context, const QString& command)
{
    const TTagAttributes attributes(command, {"from", "item", "key", "name", "maxitems"});
    Source = SourceOf(context, attributes);
    Names.Name = attributes.Value("name").toUpper();
    Names.ItemVarName = attributes.Value("item", "item").toUpper();
    Names.KeyVarName = attributes.Value("key", "key").toUpper();
    // A missing or unreadable number becomes 0, which BeginLoop takes as no limit.
    MaxItems = attributes.Value("maxitems").toInt();
}

TTemplateAction ForEachAction(TForEachHeader header, TTemplateAction body, TTemplateAction otherwise)
{
    return [header = std::move(header), body = std::move(body), otherwise = std::move(otherwise)](TTemplateScope& scope,
                                                                                                  QString& output) {
        scope.RunLoop(BeginLoop(scope, header), [&](TForEachData& loop) {
            if (loop.Total == 0)
                otherwise(scope, output);
            // The counter goes up before the body runs, so counting from 0 with a Total of 3 the
            // body runs at 1, 2 and 3.
            while (loop.Iteration++ < loop.Total)
                body(scope, output);
        });
    };
}
