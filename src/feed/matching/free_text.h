#pragma once

#include "feed/matching/term.h"
#include "model/text_rules.h"

#include <vector>

/// The free text of a saved search, be it a plain term or rules, compiled.
class TFreeText
{
public:
    explicit TFreeText(const QString& textSearch);

    /// `label` is the offer's make and title.
    bool Accepts(const QString& label, const QString& description) const;

private:
    struct TRule
    {
        TRuleField Field;
        bool IsNegated = false;
        /// None for a kind of rule that we do not know, which is passed over.
        std::optional<TTerm> Term;
    };

    static TRule Compile(const TTextRule& rule);

    TRuleMode fMode = TRuleMode::All;
    std::vector<TRule> fRules;
    /// The verdict when no rule has decided.
    bool fOtherwise = true;
};
