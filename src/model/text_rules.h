#pragma once

#include <QList>
#include <QString>

#include <optional>

// Stored rules may hold numbers beyond the members of these three.
enum class TRuleField : int { Label, Description, Either };
enum class TRuleMatch : int { Contains, DoesNotContain, Exact, Phonetic };
enum class TRuleMode : int { All, Any };

struct TTextRule
{
    TRuleField Field = TRuleField::Label;
    TRuleMatch Match = TRuleMatch::Contains;
    QString Value;

    bool operator==(const TTextRule&) const = default;
};

/// The free-text rules of a saved search.
struct TTextRules
{
    TRuleMode Mode = TRuleMode::All;
    /// How many of the cases count. A stored text may name more or fewer than it has.
    int Count = 0;
    QList<TTextRule> Cases;

    /// Whether a search's free text is meant as rules rather than as a plain term.
    static bool AreRules(const QString& textSearch) { return textSearch.contains(u'{'); }

    /// Nothing for a plain term, and for rules that are broken.
    static std::optional<TTextRules> Parse(const QString& textSearch);

    QString ToText() const;

    /// The rules in German words, as the saved-search card shows them.
    QString Describe() const;

    bool operator==(const TTextRules&) const = default;
};
