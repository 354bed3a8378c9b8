/*
 * Checks how a search entry gets its display name and how the text rules of a search are written,
 * read back and described in German.
 */
#include "model/search_entry.h"
#include "model/text_rules.h"
#include "support/testing.h"

TEST(Search, WithoutANameItIsNamedByItsFirstCriterion)
{
    TSearchEntry search{.CarLabel = "VW", .Model = "Golf", .CostsFrom = AnyValue, .CostsTo = AnyValue};
    EXPECT_EQ(search.GetName(), "VW Golf");
    // Only one criterion follows the car. The mileage shows until a price is set, and the price
    // until a postal code is set, though the earlier values stay filled in.
    search.KilometerTo = "50000";
    EXPECT_EQ(search.GetName(), "VW Golf KM von  bis 50000");
    search.CostsTo = "9000";
    EXPECT_EQ(search.GetName(), "VW Golf Preis von beliebig bis 9000");
    search.PostalCode = "50667";
    search.PostalRadius = "25 km";
    EXPECT_EQ(search.GetName(), "VW Golf Umkreis 25 km um 50667");
    search.Name = "Mine";
    EXPECT_EQ(search.GetName(), "Mine");
}

TEST(Search, RulesSurviveTheirTextAndAreDescribed)
{
    TTextRules rules{
        TRuleMode::Any,
        2,
        {{TRuleField::Label, TRuleMatch::Contains, "TÜV"}, {TRuleField::Either, TRuleMatch::Phonetic, "%1"}}};
    EXPECT_EQ(TTextRules::Parse(rules.ToText()), rules);
    // The reader also takes bare keys, single quotes and a trailing comma; a case without field
    // and type becomes Label and Contains.
    EXPECT_EQ(TTextRules::Parse("{type:1, count:2, cases:[{value:'TÜV'}, {field:2, type:3, value:'%1'},]}"), rules);
    EXPECT_EQ(TSearchEntry{.TextSearch = rules.ToText()}.GetTextSearchDesc(),
              R"(Bezeichnung enhält "TÜV" oder Egal phonetisch "%1")");

    // Count, not the length of the list, limits what is described, so the second case drops out.
    rules.Count = 1;
    EXPECT_EQ(rules.Describe(), R"(Bezeichnung enhält "TÜV")");
    for (const char* text : {"plain words", "{broken", R"({"count":2000000000})"})
        EXPECT_EQ(TSearchEntry{.TextSearch = text}.GetTextSearchDesc(), "");
}
