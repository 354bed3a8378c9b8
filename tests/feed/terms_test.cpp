/*
 * Checks the text matching beneath the searches, from the phonetic code through single terms to
 * free text with rules. The tables pair what must be found with a near miss, so a term that became
 * too generous fails as well as one that became too strict.
 */
#include "feed/matching/free_text.h"
#include "feed/matching/model_terms.h"
#include "feed/matching/phonetics.h"
#include "support/testing.h"

TEST(Phonetics, CodesGermanWords)
{
    // A vowel counts as 0 at the start and is dropped later, and equal neighbours merge: "anna"
    // gives 06. The place of a c matters, so "cl" gives 45 but "acl" 085.
    const std::pair<QString, QString> cases[] = {
        {"Meier", "67"},        {"mayer", "67"},   {"müller", "657"}, {"anna", "06"},
        {"christian", "47826"}, {"xaver", "4837"}, {"pharao", "37"},  {"bob", "1"},
        {"Ärger", "747"},       {"ärger", "0747"}, {"123--", ""},     {"cl", "45"},
        {"acl", "085"},         {"sch", "8"},      {"at-z", "08"},    {"ackx", "048"},
    };
    for (const auto& [word, code] : cases)
        EXPECT_EQ(ColognePhoneticCode(word), code) << word;
}

TEST(Terms, FindWhatTheirKindSays)
{
    // A percent sign spans text in the given order, and a point stands for one character. Word
    // wants the end of a word but not its start. For C_220, OnMobile lets "C-Klasse" stand between
    // make and model, while Elsewhere does not.
    const std::tuple<TTerm, QString, QString> cases[] = {
        {TTerm::Wildcard("mercedes-benz"), "MercedesBenz", "Mercedes"},
        {TTerm::Wildcard("v%gti"), "VW Golf GTI", "GTI von VW"},
        {TTerm::Wildcard("Ö.l"), "ÖÖL", "Öl"},
        {TTerm::Pattern("vw golf%"), "VW Golf7", "VW Golfsport"},
        {TTerm::Pattern("vw $multivan%"), "VW T5 Multivan", "Multivan VW"},
        {TTerm::Word("bus"), "Minibus", "Busse"},
        {TTerm::Phonetic("Meier"), "Herr Mayer aus Köln", "Mar und Mur"},
        {TTerm::Phonetic("Müller"), "von MÜLLER", "von Meier"},
        {TypedModelTerm("Acme", "T_40"), "ACME T 400", "Acme T 40X"},
        {TypedModelTerm("Alle", "Actros"), "Mercedes-Benz Actros 1845", "MAN TGX"},
        {TypedModelTerm("MAN", "REGEXP('t(gx|gs)_4')"), "TGS 480", "TGM 480"},
        {CarModelTerms("Mercedes-Benz", "C_220").OnMobile, "Mercedes-Benz C-Klasse C 220 d", "Mercedes-Benz GLC 220"},
        {CarModelTerms("Mercedes-Benz", "C_220").Elsewhere, "Mercedes-Benz C 220", "Mercedes-Benz C-Klasse C 220"},
        {CarModelTerms("Kia", "REGEXP('Kia_pro#cee$d')").OnMobile, "Kia pro_cee'd", "Kia pro cee d"},
        {CarModelTerms("BMW", R"(PREGEXP('3\d\d_(?!ps)'))").OnMobile, "BMW 320 d", "BMW X5 306 PS"},
    };
    for (const auto& [term, found, missed] : cases) {
        EXPECT_TRUE(term.IsIn(found)) << found;
        EXPECT_FALSE(term.IsIn(missed)) << missed;
    }
    // Empty and broken terms find nothing instead of everything. The text contains a bracket, so
    // taking "(" literally would show.
    for (const TTerm& term : {TTerm::Wildcard(""), TTerm::Word(""), TTerm::Phonetic(""), TTerm::Wildcard("(")})
        EXPECT_FALSE(term.IsIn("( any ---- text"));
}

TEST(FreeText, FollowsItsRules)
{
    using enum TRuleField;
    using enum TRuleMatch;
    // A surplus makes the stated number of rules differ from the rules that follow.
    const auto rules = [](TRuleMode mode, const QList<TTextRule>& cases, int surplus = 0) {
        return TTextRules{mode, static_cast<int>(cases.size()) + surplus, cases}.ToText();
    };
    const TRuleMode all = TRuleMode::All;
    const TRuleMode any = TRuleMode::Any;
    const TTextRule holds{Label, Contains, "kran"};
    const TTextRule fails{Label, DoesNotContain, "kran"};

    // A count one too low leaves the last rule unread, and one too high rejects. With an empty
    // description a rule about it fails, even DoesNotContain. Under Any it also ends the check:
    // placed before a rule that holds it rejects, placed after it is not reached. Unknown modes,
    // fields and matches let the offer pass, but broken JSON does not.
    const std::tuple<QString, QString, bool> cases[] = {
        {"kran", "", true},
        {"rost", "Rost", false},
        {rules(all, {holds, {Description, Exact, "rost"}}), "etwas Rost.", true},
        {rules(all, {holds, fails}), "", false},
        {rules(all, {holds, fails}, -1), "", true},
        {rules(any, {fails, {Either, Phonetic, "Meier"}}), "Firma Mayer", true},
        {rules(any, {fails}), "", false},
        {rules(all, {{Description, DoesNotContain, "rost"}}), "", false},
        {rules(any, {{Description, Contains, "rost"}, holds}), "", false},
        {rules(any, {holds, {Description, Contains, "rost"}}), "", true},
        {rules(all, {{TRuleField{7}, Contains, "x"}, {Label, TRuleMatch{7}, "x"}}), "", true},
        {rules(TRuleMode{2}, {fails}), "", true},
        {"{}", "", true},
        {R"({"type":1})", "", false},
        {"{broken", "", false},
        {rules(all, {holds}, 1), "", false},
        {rules(all, {{Label, DoesNotContain, "("}}), "", false},
    };
    // The label is the same in every row, and "kran" is found inside it.
    for (const auto& [text, description, accepts] : cases)
        EXPECT_EQ(TFreeText(text).Accepts("Acme Kranwagen", description), accepts) << text;
}
