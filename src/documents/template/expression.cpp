#include "expression.h"

#include "documents/template/expression_tokens.h"
#include "documents/template/template_error.h"

namespace {

using TTokens = std::span<TExpressionItem>;

TOperation Parse(const TCompileContext& context, TTokens tokens);

/// Takes the tokens before the next "," or ")" of this depth off the front, and that mark with them.
/// The mark is null when the tokens run out first.
std::pair<TTokens, QChar> TakeUntilMark(TTokens& tokens)
{
    int depth = 0;
    for (size_t index = 0; index < tokens.size(); ++index) {
        const QChar mark = tokens[index].Punctuation;
        if (depth == 0 && (mark == u',' || mark == u')'))
            return {std::exchange(tokens, tokens.subspan(index + 1)).first(index), mark};
        depth += (mark == u'(') - (mark == u')');
    }
    return {};
}

TOperation TakeGroup(const TCompileContext& context, TTokens& tokens)
{
    const auto [inner, mark] = TakeUntilMark(tokens);
    if (mark == u',')
        throw ETemplateException(R"x(")" expected but "," found)x");
    if (mark.isNull())
        throw ETemplateException(R"x(Pathensis ")" do not have corresponding ("(") symbol)x");
    return Parse(context, inner);
}

TOperation TakeCall(const TCompileContext& context, const QString& name, TTokens& tokens)
{
    const std::optional<TTemplateFunction> function = context.Registry.FindFunction(name);
    if (!function)
        throw ETemplateException(R"(Function "%s" do not found.)", {name});
    if (tokens.empty() || tokens.front().Punctuation != u'(')
        throw ETemplateException(R"(Function "%s" parameters is missed)", {name});
    tokens = tokens.subspan(1);

    std::vector<TOperation> parameters;
    for (bool isLast = false; !isLast;) {
        const auto [parameter, mark] = TakeUntilMark(tokens);
        if (mark.isNull())
            throw ETemplateException(R"(Function declaration "%s" is unclosed)", {name});
        parameters.push_back(Parse(context, parameter));
        isLast = mark == u')';
    }

    return [function = *function, parameters = std::move(parameters)](TTemplateScope& scope) {
        TArguments arguments{.Today = scope.Now().date()};
        for (const TOperation& parameter : parameters)
            arguments.Values << parameter(scope);
        const qsizetype count = arguments.Values.size();
        return count >= function.MinParams && count <= function.MaxParams ? Bounded(function.Evaluate(arguments))
                                                                          : TVariableRecord();
    };
}

/// Turns calls and groups into operands, which leaves only operands and operators.
std::vector<TExpressionItem> ResolveParentheses(const TCompileContext& context, TTokens tokens)
{
    std::vector<TExpressionItem> items;
    while (!tokens.empty()) {
        TExpressionItem& token = std::exchange(tokens, tokens.subspan(1)).front();
        if (!token.FunctionName.isEmpty())
            items.push_back({TakeCall(context, token.FunctionName, tokens)});
        else if (token.Punctuation == u'(')
            items.push_back({TakeGroup(context, tokens)});
        else if (!token.Punctuation.isNull())
            throw ETemplateException(R"x("(" expected but ")" or "," found)x");
        else
            items.push_back(std::move(token));
    }
    return items;
}

/// Replaces the operator at `index`, and its operands, by one operand. Answers where that stands.
size_t Reduce(std::vector<TExpressionItem>& items, size_t index)
{
    const TOperator* applied = items[index].Operator;
    const bool isUnary = applied->Level == UnaryLevel;
    if (index + 1 == items.size() || (!isUnary && index == 0))
        throw ETemplateException("Expression expected but end of expression found");
    if (isUnary && !items[index + 1].Operand)
        throw ETemplateException("Expression expected after not operator but do not found");
    const size_t first = isUnary ? index : index - 1;
    if (!isUnary && (!items[first].Operand || !items[index + 1].Operand))
        throw ETemplateException("Expression expected after and before operator but do not found");

    items[first] = {[applied, left = std::move(items[first].Operand),
                     right = std::move(items[index + 1].Operand)](TTemplateScope& scope) {
        const TVariableRecord leftValue = left ? left(scope) : TVariableRecord();
        return applied->Apply(leftValue, right(scope));
    }};
    items.erase(items.begin() + first + 1, items.begin() + index + 2);
    return first;
}

TOperation Parse(const TCompileContext& context, TTokens tokens)
{
    std::vector<TExpressionItem> items = ResolveParentheses(context, tokens);
    for (int level = UnaryLevel; level <= LoosestLevel; ++level) {
        for (size_t index = 0; index < items.size(); ++index) {
            if (items[index].Operator && items[index].Operator->Level == level)
                index = Reduce(items, index);
        }
    }
    if (items.size() != 1)
        throw ETemplateException("Invalid expression");
    return std::move(items.front().Operand);
}

} // namespace

TOperation ParseExpression(const TCompileContext& context, const QString& expression)
{
    std::vector<TExpressionItem> tokens = Tokenize(context, expression);
    return Parse(context, tokens);
}
