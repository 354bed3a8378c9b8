/*
 * Compares TStringDivider with a table of exact results and then with QString::split on random
 * texts. Both tests reuse one divider, so a pattern must leave nothing behind that disturbs the
 * next.
 */
#include "feed/string_divider.h"

#include "support/testing.h"

#include <QRandomGenerator>

TEST(StringDivider, SplitsAtEveryOccurrenceFromTheLeft)
{
    // Matches do not overlap: "aaa" at "aa" gives an empty piece and "a". An empty pattern returns
    // the text whole.
    const std::tuple<QString, QString, QStringList> cases[] = {
        {";", "a;b;;c;", {"a", "b", "", "c", ""}},
        {";", "", {""}},
        {";", "abc", {"abc"}},
        {";", ";", {"", ""}},
        {"AB", "", {""}},
        {"aa", "aaa", {"", "a"}},
        {"aa", "aaaa", {"", "", ""}},
        {"AB", "xAByyABz", {"x", "yy", "z"}},
        {"AB", "A", {"A"}},
        {"AB", "AB", {"", ""}},
        {"AB", "ABxAB", {"", "x", ""}},
        {"AB", "ab", {"ab"}},
        {"abd", "abcabdabd", {"abc", "", ""}},
        {"abc", "abXcabc", {"abXc", ""}},
        {"a|b", "1a|b2a|ba|", {"1", "2", "a|"}},
        {"€ß", "x€ßy€", {"x", "y€"}},
        {"", "a;b", {"a;b"}},
        {"", "", {""}},
    };
    TStringDivider divider;
    for (const auto& [pattern, text, pieces] : cases) {
        EXPECT_EQ(divider.Explode(text, pattern), pieces) << pattern << ' ' << text;
        EXPECT_EQ(divider.Pattern(), pattern);
    }
}

TEST(StringDivider, FindsWhatAPlainSearchFindsWhateverThePatternBefore)
{
    // A small alphabet makes near misses and repeated characters common.
    QRandomGenerator random(23);
    // bounded excludes its limit, hence the + 1. The four characters are indexed 0 to 3, so the
    // terminator is not drawn.
    const auto draw = [&](int longest) {
        QString text;
        for (int length = random.bounded(longest + 1); length > 0; --length)
            text += QChar(u"abc\u20ac"[random.bounded(4)]);
        return text;
    };
    TStringDivider divider;
    for (int round = 0; round < 3000; ++round) {
        // An empty pattern is replaced, because split would cut between the characters while
        // Explode does not cut.
        QString pattern = draw(5);
        if (pattern.isEmpty())
            pattern = "a";
        const QString text = draw(30);
        ASSERT_EQ(divider.Explode(text, pattern), text.split(pattern)) << pattern << ' ' << text;
    }
}
