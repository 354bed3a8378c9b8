#include "variable_reference.h"

#include "documents/template/template_error.h"
#include "documents/template/template_scope.h"

#include <algorithm>

namespace {

bool IsNameChar(QChar character)
{
    return character == u'_' || (character.unicode() < 128 && character.isLetterOrNumber());
}

TVarList ParseVariable(const QString& text)
{
    TVarList parts;
    QString pending;
    bool inIndex = false;
    QChar previous;
    for (const QChar character : text) {
        if (IsNameChar(character) || (character == u'.' && inIndex)) {
            pending += character;
        } else if (character == u'.') {
            if (previous != u']')
                parts.emplace_back(std::exchange(pending, {}));
        } else if (character == u'[') {
            if (std::exchange(inIndex, true))
                throw ETemplateException(R"(Array index expected by "[" symbol found in variable "%s")", {text});
            if (!pending.isEmpty())
                parts.emplace_back(std::exchange(pending, {}));
        } else if (character == u']') {
            if (!std::exchange(inIndex, false))
                throw ETemplateException(R"(Unpair brackets "[" found in variable "%s")", {text});
            bool isNumber = false;
            parts.emplace_back(std::exchange(pending, {}).toLongLong(&isNumber));
            if (!isNumber)
                throw ETemplateException(R"(Invalid char in variable "%s" array index)", {text});
        } else {
            throw ETemplateException(R"(Invalid char "%s" in variable "%s")", {character, text});
        }
        previous = character;
    }
    if (inIndex)
        throw ETemplateException(R"(Unclose brackets "[" found in variable "%s")", {text});
    if (!pending.isEmpty())
        parts.emplace_back(pending);
    return parts;
}

/// Takes the first part off, which has to be of the given kind.
template <class TKind>
TKind TakePart(TVarList& parts, const char* complaint, const QString& text)
{
    if (parts.empty() || !std::holds_alternative<TKind>(parts.front()))
        throw ETemplateException(complaint, {text});
    TKind part = std::get<TKind>(parts.front());
    parts.erase(parts.begin());
    return part;
}

} // namespace

qsizetype VariableTextLength(QStringView text)
{
    const auto belongs = [](QChar character) {
        return IsNameChar(character) || QStringView(u".[]").contains(character);
    };
    return std::ranges::find_if_not(text, belongs) - text.begin();
}

TVariableReference GetVariableProperties(const TTemplateScope& scope, const QString& text)
{
    TVariableReference reference{.Details = ParseVariable(text.toUpper())};
    TVarList& parts = reference.Details;
    reference.Name = TakePart<QString>(parts, R"(Invalid variable "%s" declaration)", text);
    if (parts.empty() || !scope.HasNamespace(reference.Name))
        return reference;

    reference.Namespace = reference.Name;
    if (scope.FindIndexedNamespace(reference.Namespace))
        reference.Index = TakePart<qint64>(parts, R"(There is no namespace index declaration in variable "%s")", text);
    reference.Name =
        TakePart<QString>(parts, R"(There is no namespace variable name declaration in variable "%s")", text);
    return reference;
}

TVariableRecord GetVariableDetails(TVariableRecord value, std::span<const TVariablePart> steps)
{
    for (const TVariablePart& step : steps) {
        const auto* name = std::get_if<QString>(&step);
        value = name ? value.ItemNamed(*name) : value.ItemAt(std::get<qint64>(step));
    }
    return value;
}
