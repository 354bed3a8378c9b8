#include "info_provider.h"

#include "documents/template/built_ins.h"
#include "documents/template/template_error.h"
#include "documents/template/text_routines.h"

namespace {

template <class TEntry>
void Add(QHash<QString, TEntry>& entries, const TEntry& entry, const char* complaint)
{
    const QString name = QString(entry.Name).toLower();
    if (entries.contains(name))
        throw ETemplateException(complaint);
    entries.insert(name, entry);
}

template <class TEntry>
std::optional<TEntry> Find(const QHash<QString, TEntry>& entries, const QString& name)
{
    const auto found = entries.find(name.toLower());
    return found == entries.end() ? std::nullopt : std::optional(*found);
}

} // namespace

int TModifierParams::Count(qsizetype index, int fallback) const
{
    const int count = Text(index).toInt();
    return count > 0 ? count : fallback;
}

bool TModifierParams::Flag(qsizetype index) const
{
    return TryParamToBool(Text(index)).value_or(false);
}

TVariableRecord Bounded(TVariableRecord result)
{
    if (result.VarType() == vtString)
        CheckTextLength(result.ToString().size());
    return result;
}

const TTemplateInfoProvider& TTemplateInfoProvider::Defaults()
{
    static const TTemplateInfoProvider defaults = [] {
        TTemplateInfoProvider provider;
        for (const TTemplateFunction& function : BuiltInFunctions())
            provider.AddFunction(function);
        for (const TVariableModifier& modifier : BuiltInModifiers())
            provider.AddModifier(modifier);
        return provider;
    }();
    return defaults;
}

void TTemplateInfoProvider::AddFunction(const TTemplateFunction& function)
{
    Add(fFunctions, function, "Duplicate function name");
}

void TTemplateInfoProvider::AddModifier(const TVariableModifier& modifier)
{
    Add(fModifiers, modifier, "Duplicate modifier name");
}

std::optional<TTemplateFunction> TTemplateInfoProvider::FindFunction(const QString& name) const
{
    return Find(fFunctions, name);
}

std::optional<TVariableModifier> TTemplateInfoProvider::FindModifier(const QString& name) const
{
    return Find(fModifiers, name);
}
