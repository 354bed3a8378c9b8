#pragma once

#include "documents/template/template_value.h"

#include <QHash>

/// The arguments of a call. One that is missing reads as null, or as the fallback.
struct TArguments
{
    QList<TVariableRecord> Values;
    QDate Today;

    TVariableRecord operator[](qsizetype index) const { return Values.value(index); }
    QString Text(qsizetype index = 0, const QString& fallback = {}) const { return Or(index, fallback).ToString(); }
    qint64 Int(qsizetype index, qint64 fallback = 0) const { return Or(index, fallback).ToInt(); }
    bool Bool(qsizetype index, bool fallback = false) const { return Or(index, fallback).ToBool(); }

private:
    TVariableRecord Or(qsizetype index, const TVariableRecord& fallback) const
    {
        return (*this)[index].IsNull() ? fallback : Values[index];
    }
};

/// A function of the expression language. Called with another number of arguments, it gives null.
struct TTemplateFunction
{
    const char* Name;
    int MinParams;
    int MaxParams;
    TVariableRecord (*Evaluate)(const TArguments& arguments);
};

/// The parameters of a modifier, which are plain texts. One that is missing or unreadable gives the fallback.
struct TModifierParams
{
    QStringList Texts;

    QString Text(qsizetype index, const QString& fallback = {}) const { return Texts.value(index, fallback); }
    /// Only a number above 0 counts.
    int Count(qsizetype index, int fallback) const;
    bool Flag(qsizetype index) const;
};

/// Changes a value on its way to the output; it is applied to each item of an array.
struct TVariableModifier
{
    const char* Name;
    int MinParams;
    int MaxParams;
    TVariableRecord (*ModVariable)(const TVariableRecord& value, const TModifierParams& params);
};

/// A function's or modifier's result as it is, unless it is a text longer than templates may make: that throws.
TVariableRecord Bounded(TVariableRecord result);

/// The functions and modifiers that templates may use, by their names in any letter case. Cheap to copy.
class TTemplateInfoProvider
{
public:
    /// All the built-in ones.
    static const TTemplateInfoProvider& Defaults();

    // These throw when the name is taken.
    void AddFunction(const TTemplateFunction& function);
    void AddModifier(const TVariableModifier& modifier);
    void DeleteFunction(const QString& name) { fFunctions.remove(name.toLower()); }

    std::optional<TTemplateFunction> FindFunction(const QString& name) const;
    std::optional<TVariableModifier> FindModifier(const QString& name) const;

private:
    QHash<QString, TTemplateFunction> fFunctions;
    QHash<QString, TVariableModifier> fModifiers;
};
