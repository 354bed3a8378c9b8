#pragma once

#include "documents/template/template_value.h"

/// An operator of the expression language.
struct TOperator
{
    /// Its symbols and words.
    std::vector<const char*> Spellings;
    /// Level 1, the unary operators, binds tightest.
    int Level;
    /// A unary operator ignores `left`.
    TVariableRecord (*Apply)(const TVariableRecord& left, const TVariableRecord& right);
};

inline constexpr int UnaryLevel = 1;
inline constexpr int LoosestLevel = 11;

/// The operator with that spelling, in any letter case, or nullptr.
const TOperator* FindOperator(QStringView spelling);
