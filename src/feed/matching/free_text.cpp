/*
 * Compiles a saved search's free text into terms and judges offers by them. Plain text becomes a
 * single rule, while a rule set is parsed and compiled rule by rule. Accepts walks the rules in
 * order, stops at the first that settles the verdict, and otherwise returns fOtherwise.
 */
#include "free_text.h"

#include "feed/log.h"

TFreeText::TFreeText(const QString& textSearch)
{
    if (!TTextRules::AreRules(textSearch)) {
        fRules = {Compile({.Value = textSearch})};
        return;
    }
    const std::optional<TTextRules> rules = TTextRules::Parse(textSearch);
    // Under an unfamiliar mode no rules are kept and fOtherwise stays true, so each offer passes.
    if (rules && rules->Mode != TRuleMode::All && rules->Mode != TRuleMode::Any)
        return;

    const bool isWhole = rules && rules->Count <= rules->Cases.size();
    if (!isWhole)
        qCWarning(LogFeed) << "A saved search has broken rules:" << textSearch;
    // Broken rules, or an Any without a hit, refuse the offer; an intact All accepts when nothing
    // has failed.
    fOtherwise = isWhole && rules->Mode == TRuleMode::All;
    if (!rules)
        return;
    fMode = rules->Mode;
    // A negative count must become 0, since mid takes a negative length as everything.
    for (const TTextRule& rule : rules->Cases.mid(0, std::max(rules->Count, 0))) {
        if (rule.Field >= TRuleField::Label && rule.Field <= TRuleField::Either)
            fRules.push_back(Compile(rule));
    }
}

bool TFreeText::Accepts(const QString& label, const QString& description) const
{
    for (const TRule& rule : fRules) {
        if (rule.Field == TRuleField::Description && description.isEmpty())
            return false;
        if (!rule.Term)
            continue;
        // Without this exit a negated broken term would hold for each offer, because IsIn finds
        // nothing.
        if (rule.Term->IsBroken())
            return false;

        const QString text = rule.Field == TRuleField::Label         ? label
                             : rule.Field == TRuleField::Description ? description
                                                                     : label + u' ' + description;
        const bool holds = rule.Term->IsIn(text) != rule.IsNegated;
        // All ends at the first false, Any at the first true.
        if (holds == (fMode == TRuleMode::Any))
            return holds;
    }
    return fOtherwise;
}

TFreeText::TRule TFreeText::Compile(const TTextRule& rule)
{
    switch (rule.Match) {
    case TRuleMatch::Contains:
    case TRuleMatch::DoesNotContain:
        return {rule.Field, rule.Match == TRuleMatch::DoesNotContain, TTerm::Wildcard(u'%' + rule.Value + u'%')};
    case TRuleMatch::Exact:
        return {.Field = rule.Field, .Term = TTerm::Word(rule.Value)};
    case TRuleMatch::Phonetic:
        return {.Field = rule.Field, .Term = TTerm::Phonetic(rule.Value)};
    }
    return {.Field = rule.Field};
}
