/*
 * Looks up what a variable means at the moment a template runs. GetVariable goes one of three
 * ways: without a namespace to the item under test or a running loop, with "SYS" to the built-in
 * values, and otherwise to a provider, by way of the cache. Remaining steps are then applied to
 * the value found. RunLoop and TestItem set up the state that the lookups read and clear it on the
 * way out, even after an exception. Names are compared exactly, so references must arrive in upper
 * case.
 */
#include "template_scope.h"

#include "documents/template/template_error.h"

#include <QScopeGuard>

namespace {

constexpr QStringView BuiltinNamespace = u"SYS";

/// The name that the steps begin with; empty when they begin with none.
QString LeadingName(std::span<const TVariablePart> steps)
{
    // A first step that is not a name, such as an index, also counts as none.
    const auto* name = steps.empty() ? nullptr : std::get_if<QString>(&steps.front());
    return name ? *name : QString();
}

TVariableRecord CurrentItem(const TForEachData& loop)
{
    return loop.VarData.ItemAt(loop.Iteration - 1);
}

TVariableRecord CurrentKey(const TForEachData& loop)
{
    // Iterations count from 1 and items from 0, so the check on the iteration also keeps the index
    // below from becoming -1.
    const bool hasItem = loop.Iteration > 0 && loop.VarData.IsArray();
    return hasItem ? loop.VarData.Items()[loop.Iteration - 1].Key : TVariableRecord();
}

TVariableRecord GetLoopVariable(const TForEachData& loop, std::span<const TVariablePart> steps)
{
    const QString name = LeadingName(steps);
    if (name == loop.ItemVarName)
        return GetVariableDetails(CurrentItem(loop), steps.subspan(1));
    if (steps.size() != 1)
        return {};

    const bool runs = loop.Iteration > 0;
    // Once a loop has ended its iteration is 0, and these properties turn null; the total and
    // INFOREACH can still be read.
    const auto whileRunning = [runs](const TVariableRecord& value) { return runs ? value : TVariableRecord(); };
    // The first match wins, so a key variable that is named like a property, say "TOTAL", is
    // hidden by it. The item variable was tested before and hides them all.
    const std::pair<QString, TVariableRecord> properties[] = {
        {"TOTAL", loop.Total},
        {"INFOREACH", runs},
        {"ITERATION", whileRunning(loop.Iteration)},
        {"START", whileRunning(loop.MinIndex)},
        {"FIRST", whileRunning(loop.Iteration == 1)},
        {"LAST", whileRunning(loop.Iteration == loop.Total)},
        {"SHOW", whileRunning(true)},
        {loop.KeyVarName, CurrentKey(loop)},
    };
    for (const auto& [property, value] : properties) {
        if (property == name)
            return value;
    }
    return {};
}

} // namespace

void TTemplateScope::AddNamespace(std::unique_ptr<TNamespaceProvider> provider)
{
    const QString name = provider->GetName().toUpper();
    // "SYS" counts as taken, so no provider can replace the built-in namespace.
    if (HasNamespace(name))
        throw ETemplateException("Duplicate namespace name");
    fNamespaces[name] = std::move(provider);
}

void TTemplateScope::DeleteNamespace(const QString& name)
{
    // Without this, a namespace added later under the same name would answer with the old one's
    // values.
    ClearCache(name);
    fNamespaces.erase(name.toUpper());
}

bool TTemplateScope::HasNamespace(const QString& name) const
{
    return name.toUpper() == BuiltinNamespace || fNamespaces.contains(name.toUpper());
}

const TNamespaceProvider* TTemplateScope::FindIndexedNamespace(const QString& name) const
{
    const auto found = fNamespaces.find(name.toUpper());
    return found != fNamespaces.end() && found->second->IsIndexSupported() ? found->second.get() : nullptr;
}

void TTemplateScope::SetIsCache(bool isCache)
{
    fIsCache = isCache;
    // Otherwise values from before would reappear when the cache is turned on again.
    if (!isCache)
        ClearCache();
}

void TTemplateScope::ClearCache(const QString& namespaceName)
{
    std::erase_if(fCache, [&](const auto& entry) { return SameText(std::get<0>(entry.first), namespaceName); });
}

TVariableRecord TTemplateScope::GetVariable(const TVariableReference& reference)
{
    if (reference.Namespace.isEmpty())
        return GetDetachVariable(reference.Name, reference.Details);
    if (reference.Namespace == BuiltinNamespace)
        return GetBuiltinVariable(reference.Name, reference.Details);
    return GetVariableDetails(GetProvidedVariable(reference.Namespace, reference.Index, reference.Name),
                              reference.Details);
}

void TTemplateScope::RunLoop(TForEachData loop, const std::function<void(TForEachData&)>& body)
{
    // The pointer is to this call's own copy, the same record that the body counts in, so lookups
    // see each new iteration. The guard removes it before the copy goes away.
    fRunningLoops.push_back(&loop);
    const auto end = qScopeGuard([&] {
        fRunningLoops.pop_back();
        loop.Iteration = 0;
        // try_emplace leaves an existing entry alone, so a later loop of the same name does not
        // replace the first.
        fEndedLoops.try_emplace(loop.Name, loop);
    });
    body(loop);
}

bool TTemplateScope::TestItem(const QString& name, const TVariableRecord& item, const std::function<bool()>& test)
{
    // The key field holds the name. There is one slot, and it is emptied afterwards, not put back
    // to an earlier item.
    fItemUnderTest = {name.toUpper(), item};
    const auto end = qScopeGuard([this] { fItemUnderTest.reset(); });
    return test();
}

TVariableRecord TTemplateScope::GetProvidedVariable(const QString& namespaceName, qint64 index, const QString& name)
{
    const auto provider = fNamespaces.find(namespaceName);
    if (provider == fNamespaces.end())
        return {};
    if (!fIsCache || !provider->second->UseCache())
        return provider->second->GetVariable(index, name);

    // The index is part of the key, because an indexed namespace gives the same name another value
    // at each index.
    const std::tuple key(namespaceName, index, name);
    if (!fCache.contains(key))
        fCache.emplace(key, provider->second->GetVariable(index, name));
    return fCache.at(key);
}

TVariableRecord TTemplateScope::GetBuiltinVariable(const QString& name, TSteps steps) const
{
    if (const QString subject = LeadingName(steps); !subject.isEmpty()) {
        if (name == u"CAPTURE")
            return GetVariableDetails(fCaptures.value(subject), steps.subspan(1));
        const TForEachData* loop = name == u"FOREACH" ? FindRecord(subject) : nullptr;
        return loop ? GetLoopVariable(*loop, steps.subspan(1)) : TVariableRecord();
    }
    // Steps that begin with something other than a name fit none of the values below.
    if (!steps.empty())
        return {};
    if (name == u"NOW") {
        const QDateTime now = Now();
        return TMoment{ToSerial(now.date(), now.time())};
    }
    if (name == u"TEMPLATEDIR")
        return TemplateFolder.endsWith(u'/') ? TemplateFolder : TemplateFolder + u'/';
    if (name == u"LDELIM" || name == u"RDELIM")
        return name == u"LDELIM" ? "{" : "}";
    return {};
}

TVariableRecord TTemplateScope::GetDetachVariable(const QString& name, TSteps steps)
{
    // Tested first, so that the item hides a loop variable of the same name.
    if (fItemUnderTest && fItemUnderTest->Key == name)
        return GetVariableDetails(fItemUnderTest->Item, steps);

    if (const TForEachData* loop = FindRunningLoop(&TForEachData::ItemVarName, name)) {
        if (loop->Namespace.isEmpty())
            return GetVariableDetails(CurrentItem(*loop), steps);
        // An item of a namespace has no value of its own; it takes a name after it to ask the
        // provider for.
        if (loop->Iteration == 0 || LeadingName(steps).isEmpty())
            return {};
        // With a MinIndex of 5, the third iteration reads index 7.
        const qint64 index = loop->MinIndex + loop->Iteration - 1;
        return GetVariableDetails(GetProvidedVariable(loop->Namespace, index, LeadingName(steps)), steps.subspan(1));
    }

    const TForEachData* loop = steps.empty() ? FindRunningLoop(&TForEachData::KeyVarName, name) : nullptr;
    return loop ? CurrentKey(*loop) : TVariableRecord();
}

const TForEachData* TTemplateScope::FindRunningLoop(QString TForEachData::*field, const QString& name) const
{
    // Searches from the back, so the innermost of several loops that share a name is found.
    // `field` selects which of the loop's names is compared.
    const auto found = std::find_if(fRunningLoops.rbegin(), fRunningLoops.rend(),
                                    [&](const TForEachData* loop) { return loop->*field == name; });
    return found == fRunningLoops.rend() ? nullptr : *found;
}

const TForEachData* TTemplateScope::FindRecord(const QString& name) const
{
    // Outside any loop, "CURRENT" is looked up like an ordinary loop name.
    if (name == u"CURRENT" && !fRunningLoops.empty())
        return fRunningLoops.back();
    if (const TForEachData* running = FindRunningLoop(&TForEachData::Name, name))
        return running;
    // Ended loops come last, so a running loop is preferred to a finished one of the same name.
    const auto ended = fEndedLoops.find(name);
    return ended == fEndedLoops.end() ? nullptr : &ended->second;
}
