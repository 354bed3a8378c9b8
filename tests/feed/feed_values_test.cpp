/*
 * Checks the text conversions against fixed pairs, including input that cannot be converted.
 */
#include "feed/feed_values.h"

#include "support/testing.h"

TEST(FeedValues, TextConversionsOfTheReaders)
{
    // The comma is a decimal sign: 999,5 rounds to 1000 and is grouped as 1.000. `TelephoneLine`
    // drops a leading plus and keeps a later one.
    const std::pair<QString, QString> cases[] = {
        {KWToPS("75"), "102"},
        {KWToPS("abc"), "0"},
        {KWToPS(""), "0"},
        {FormatThousands("150000"), "150.000"},
        {FormatThousands("999,5"), "1.000"},
        {FormatThousands("12 km"), "12 km"},
        {FormatThousands(""), ""},
        {TelephoneLine("+49 171 +49"), "49 171 +49"},
        {TelephoneLine("0049 171"), "0049 171"},
    };
    for (const auto& [converted, expected] : cases)
        EXPECT_EQ(converted, expected);

    EXPECT_EQ(ParseDateTime(u"2023-04-05 06:07:08"), QDateTime({2023, 4, 5}, {6, 7, 8}));
    EXPECT_EQ(ParseDateTime(u"2023/04/05T06.07.08"), QDateTime({2023, 4, 5}, {6, 7, 8}));
    // A missing time, 30 February and hour 25 each give an invalid value.
    for (const char16_t* unreadable : {u"2023-04-05", u"2023-02-30 10:00:00", u"2023-04-05 25:00:00", u"x"})
        EXPECT_FALSE(ParseDateTime(unreadable).isValid()) << QString::fromUtf16(unreadable);
}
