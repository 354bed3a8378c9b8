#pragma once

#include "documents/template/template_value.h"

/// A source of a template's data: "$name.Variable", or "$name[3].Variable" where it has an index.
class TNamespaceProvider
{
public:
    /// The indexes that a loop over the namespace visits, both included.
    struct TIndexRange
    {
        int Min = 0;
        int Max = -1;
    };

    virtual ~TNamespaceProvider() = default;

    virtual QString GetName() const = 0;
    virtual bool IsIndexSupported() const { return false; }
    virtual TIndexRange GetIndexProperties() const { return {}; }

    /// Whether the engine may keep the answers rather than ask again.
    virtual bool UseCache() const { return true; }

    /// `name` is in upper case, and `index` is -1 without one. An unknown name gives null.
    virtual TVariableRecord GetVariable(qint64 index, const QString& name) const = 0;
};
