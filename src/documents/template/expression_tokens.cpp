#include "expression_tokens.h"

#include "documents/template/template_error.h"
#include "documents/template/text_routines.h"

namespace {

/// Bounds how deep an expression can be, and with it the stack that parsing and evaluating take. Reading stops there,
/// since each token is matched against the whole of the text.
constexpr size_t MaxTokens = 500;

TExpressionItem Constant(const TVariableRecord& value)
{
    return {.Operand = [value](TTemplateScope&) { return value; }};
}

TVariableRecord ReadNumber(const QString& text)
{
    bool fits = false;
    if (!text.contains(u'.') && !text.contains(u'e', Qt::CaseInsensitive)) {
        const int whole = text.toInt(&fits);
        return fits ? whole : throw ETemplateException(R"(Invalid integer constant "%s" declaration)", {text});
    }
    const double number = text.toDouble(&fits);
    return fits ? number : throw ETemplateException(R"(Invalid float constant "%s" declaration)", {text});
}

/// Backslash escapes: the usual letters, and "\x{263A}" for any character. An unknown one is dropped.
QString DecodeEscapes(const QString& text)
{
    static const QRegularExpression escape(R"(\\(?:x\{([0-9A-Fa-f]{1,7})\}|([\s\S])))");
    constexpr QStringView Letters = u"\\abefnrtv";
    constexpr QStringView Meanings = u"\\\a\b\x1B\f\n\r\t\v";

    return ReplaceMatches(text, escape, [&](const QRegularExpressionMatch& match) {
        if (const char32_t code = match.captured(1).toUInt(nullptr, 16); code != 0)
            return code <= QChar::LastValidCodePoint ? QString::fromUcs4(&code, 1) : QString();
        const qsizetype index = match.hasCaptured(2) ? Letters.indexOf(match.captured(2)) : -1;
        return index < 0 ? QString() : QString(Meanings[index]);
    });
}

/// Reads "yyyy-mm-dd hh:nn:ss.zzz", or as much of it as is there.
TVariableRecord ReadMoment(const QString& text)
{
    bool areNumbers = true;
    const auto required = [&](qsizetype start, qsizetype length) {
        bool isNumber = false;
        const int number = text.mid(start, length).toInt(&isNumber);
        areNumbers = areNumbers && isNumber;
        return number;
    };
    const QDate day(required(0, 4), required(5, 2), required(8, 2));
    const QTime time = text.size() <= 15
                           ? QTime(0, 0)
                           : QTime(required(11, 2), required(14, 2), text.mid(17, 2).toInt(), text.mid(20, 3).toInt());
    if (!areNumbers || !day.isValid() || !time.isValid())
        throw ETemplateException(R"(Invalid date constant "%s" declaration)", {text});
    return TMoment{ToSerial(day, time)};
}

TVariableRecord ReadLooseDate(const QString& text, QDate today)
{
    const auto part = [&](qsizetype start, qsizetype length) { return int{text.mid(start, length).toUShort()}; };
    return TDateRecord{part(0, 4), part(5, 2), part(8, 2), today};
}

TExpressionItem ReadWord(const QString& word)
{
    if (SameText(word, u"true") || SameText(word, u"false"))
        return Constant(SameText(word, u"true"));
    if (SameText(word, u"null"))
        return Constant({});
    if (const TOperator* wordOperator = FindOperator(word))
        return {.Operator = wordOperator};
    return {.FunctionName = word};
}

TExpressionItem ReadToken(const TCompileContext& context, const QRegularExpressionMatch& token)
{
    if (token.hasCaptured(u"variable"))
        return {.Operand = VariableOperation(context, token.captured(u"variable"))};
    if (token.hasCaptured(u"number"))
        return Constant(ReadNumber(token.captured()));
    if (token.hasCaptured(u"string")) {
        const QString text = token.captured(u"string").replace(R"("")", R"(")");
        return Constant(context.Options.AllowEspacesInStrings ? DecodeEscapes(text) : text);
    }
    if (token.hasCaptured(u"kind")) {
        const QString text = token.captured(u"date");
        if (!token.hasCaptured(u"date"))
            return Constant({});
        return Constant(token.captured(u"kind") == u"D" ? ReadMoment(text)
                                                        : ReadLooseDate(text, context.Scope.Now().date()));
    }
    if (token.hasCaptured(u"word"))
        return ReadWord(token.captured());
    if (const TOperator* symbol = FindOperator(token.capturedView()))
        return {.Operator = symbol};
    return {.Punctuation = token.captured().front()};
}

} // namespace

std::vector<TExpressionItem> Tokenize(const TCompileContext& context, const QString& expression)
{
    static const QRegularExpression tokenForm(R"re(\$(?<variable>[\w.\[\]]*))re"
                                              R"re(|(?<number>[+-]?(?=[\d.])\d*(?:\.\d*)?(?:[Ee][+-]?\d*)?))re"
                                              R"re(|"(?<string>(?:[^"]++|"")*+)"?)re"
                                              R"re(|(?<kind>[DL])"(?:(?<date>[^"]*)")?)re"
                                              R"re(|(?<word>[A-Za-z_]\w*))re"
                                              R"re(|!=|&&|<<|<=|<>|==|>=|>>|\|\||[-!%&*+/<=>\\^|~(),])re");
    std::vector<TExpressionItem> tokens;
    for (qsizetype position = 0; position < expression.size();) {
        if (IsBlankChar(expression[position])) {
            ++position;
            continue;
        }
        const QRegularExpressionMatch token = tokenForm.match(expression, position, QRegularExpression::NormalMatch,
                                                              QRegularExpression::AnchorAtOffsetMatchOption);
        if (!token.hasMatch())
            throw ETemplateException(R"(Unexpected symbol "%s" in expression "%s")",
                                     {expression[position], expression});
        if (tokens.size() == MaxTokens)
            throw ETemplateException("Expression is too long");
        tokens.push_back(ReadToken(context, token));
        position = token.capturedEnd();
    }
    return tokens;
}

TOperation VariableOperation(const TCompileContext& context, const QString& variableText)
{
    return [reference = GetVariableProperties(context.Scope, variableText)](TTemplateScope& scope) {
        return scope.GetVariable(reference);
    };
}
