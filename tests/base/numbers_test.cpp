/*
 * Checks how numbers, prices and dates are rounded, parsed, grouped and converted, against fixed
 * expectations. Several tests walk a table, so a new case is one more row. The date test works in
 * pairs: what one function writes, its counterpart has to read back unchanged.
 */
#include "base/numbers.h"

#include "base/dates.h"
#include "support/testing.h"

TEST(Numbers, HalvesRoundToEven)
{
    // 2.5 lies midway between 2 and 3 and goes to the even 2; -3.5 goes to -4 by the same rule.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-3.5), -4);
    EXPECT_GT(RoundHalfEven(1e300), 0);
    // 15 plus 10 percent is 16.5, which comes back as 16.
    EXPECT_EQ(AddXPercent(15, 10), 16);
    // A cut of more than 100 percent leaves the value as it was.
    EXPECT_EQ(DecXPercent(100, 150), 100);
    EXPECT_EQ(GetPSFromKW(75), "102");
}

TEST(Numbers, TextsAreReadAsMeant)
{
    using TNumber = std::optional<double>;
    // An empty optional means that the text is refused. "12.500" is ambiguous: ParseNumber refuses
    // it, while ParsePrice takes the dot as grouping and reads 12500.
    const std::tuple<QString, TNumber, TNumber, std::optional<qint64>> cases[] = {
        {"12490,5", 12490.5, 12490.5, 12490}, {"12.500", {}, 12500, 12500}, {"1.000.000,25", {}, 1000000.25, 1000000},
        {"75 kW (102 PS)", {}, {}, 75},       {"beliebig", {}, {}, {}},     {"inf", {}, {}, {}},
    };
    for (const auto& [text, number, price, whole] : cases) {
        EXPECT_EQ(ParseNumber(text), number) << text;
        EXPECT_EQ(ParsePrice(text), price) << text;
        EXPECT_EQ(FirstWholeNumber(text), whole) << text;
    }
    // Two digits after the dot make it a decimal point, unlike the three in "12.500".
    EXPECT_EQ(ParsePrice("12500.50"), 12500.5);
}

TEST(Numbers, OnlyTheWholePartIsGrouped)
{
    const std::pair<QString, QString> cases[] = {
        {"123", "123"},
        {"1234567", "1.234.567"},
        {"12490,5", "12.490,5"},
        {"-123456", "-123.456"},
        {"1.234", "1.234"},
        {"beliebig", "beliebig"},
        {"-", "-"},
    };
    for (const auto& [number, grouped] : cases)
        EXPECT_EQ(FormatDottedNumber(number), grouped);
}

TEST(Dates, EveryFormReadsBackWhatItWrote)
{
    const QDateTime evening({2026, 7, 4}, {18, 30, 5});
    EXPECT_EQ(DateTimeToText(evening), "04.07.2026 18:30:05");
    EXPECT_EQ(DateTimeToText(evening.date().startOfDay()), "04.07.2026");
    EXPECT_EQ(DateTimeToSql(evening), "2026-07-04 18:30:05");
    // Holds where the local clock is two hours ahead of UTC on that July evening, so the result
    // depends on the time zone of the run.
    EXPECT_EQ(LocalClockToUnix(evening) - DateTimeToUnix(evening), 2 * 3600);

    // The invalid QDateTime has to survive the round trips as well.
    for (const QDateTime& time : {evening, evening.date().startOfDay(), QDateTime()}) {
        EXPECT_EQ(TextToDateTime(DateTimeToText(time)), time);
        EXPECT_EQ(SqlToDateTime(DateTimeToSql(time)), time);
        EXPECT_EQ(UnixToDateTime(DateTimeToUnix(time)), time);
        EXPECT_EQ(UnixToLocalClock(LocalClockToUnix(time)), time);
    }
    EXPECT_EQ(SqlToDateTime(u"2026-07-04"), evening.date().startOfDay());
    EXPECT_FALSE(TextToDateTime("31.02.2026").isValid());
    EXPECT_FALSE(UnixToDateTime(std::numeric_limits<qint64>::max()).isValid());
}
