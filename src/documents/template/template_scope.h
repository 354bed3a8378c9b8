#pragma once

#include "base/clock.h"
#include "documents/template/namespace_provider.h"
#include "documents/template/variable_reference.h"

#include <QHash>

#include <map>

/// One run of a loop. Its names are in upper case.
struct TForEachData
{
    QString Name;
    QString ItemVarName;
    QString KeyVarName;
    /// The indexed namespace that it walks; empty when it walks `VarData`.
    QString Namespace;
    TVariableRecord VarData;
    qint64 MinIndex = 0;
    qint64 Total = 0;
    /// From 1 while the body runs, else 0.
    qint64 Iteration = 0;
};

/// All that a running template can name: the namespaces with their cached values, and the built-in namespace "sys"
/// with its loops and stored values.
class TTemplateScope
{
public:
    explicit TTemplateScope(const IClock& clock) : fClock(clock) {}

    /// Throws when the name is taken.
    void AddNamespace(std::unique_ptr<TNamespaceProvider> provider);
    void DeleteNamespace(const QString& name);
    bool HasNamespace(const QString& name) const;
    const TNamespaceProvider* FindIndexedNamespace(const QString& name) const;

    /// With the cache on, a namespace is asked once for each variable, however often templates run.
    void SetIsCache(bool isCache);
    void ClearCache() { fCache.clear(); }
    void ClearCache(const QString& namespaceName);

    TVariableRecord GetVariable(const TVariableReference& reference);
    QDateTime Now() const { return fClock.Now(); }

    /// Makes a loop the innermost one while `body` runs. The body counts the iterations in the record it is given.
    void RunLoop(TForEachData loop, const std::function<void(TForEachData&)>& body);

    /// Lets `name` stand for `item`, hiding any loop variable, while `test` runs.
    bool TestItem(const QString& name, const TVariableRecord& item, const std::function<bool()>& test);

    void SetCapture(const QString& name, const TVariableRecord& value) { fCaptures.insert(name.toUpper(), value); }
    void ReleaseCapture(const QString& name) { fCaptures.remove(name.toUpper()); }

    /// What "$sys.templatedir" reports.
    QString TemplateFolder;

private:
    using TSteps = std::span<const TVariablePart>;

    TVariableRecord GetProvidedVariable(const QString& namespaceName, qint64 index, const QString& name);
    TVariableRecord GetBuiltinVariable(const QString& name, TSteps steps) const;
    TVariableRecord GetDetachVariable(const QString& name, TSteps steps);
    const TForEachData* FindRunningLoop(QString TForEachData::*field, const QString& name) const;
    const TForEachData* FindRecord(const QString& name) const;

    const IClock& fClock;
    std::map<QString, std::unique_ptr<TNamespaceProvider>> fNamespaces;
    bool fIsCache = true;
    std::map<std::tuple<QString, qint64, QString>, TVariableRecord> fCache;
    /// The innermost last.
    std::vector<const TForEachData*> fRunningLoops;
    /// The first loop of each name that has ended, whose total can still be read.
    std::map<QString, TForEachData> fEndedLoops;
    std::optional<TVariableArrayItem> fItemUnderTest;
    QHash<QString, TVariableRecord> fCaptures;
};
