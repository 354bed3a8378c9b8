/*
 * Checks the text helpers: splitting, matching, decoding, formatting, web addresses, hidden
 * characters, byte encodings and phone numbers. The tests share no state; most compare a table of
 * inputs with literal results. Many rows are edge cases, such as empty texts, malformed patterns
 * and characters outside the target encoding.
 */
#include "base/text.h"

#include "base/encoding.h"
#include "base/phone_numbers.h"
#include "support/testing.h"

TEST(Text, ExplodeKeepsInnerEmptyPiecesOnly)
{
    // A limit of 0 returns all pieces, 2 leaves the rest unsplit in the second piece, and -1 gives
    // none for "a;b". A separator at the end adds no empty piece, but one at the start does.
    const std::tuple<QString, QString, int, QStringList> cases[] = {
        {";", "", 0, {}},          {";", "a;;b;", 0, {"a", "", "b"}},
        {";", ";a", 0, {"", "a"}}, {"||", "a||b||c", 2, {"a", "b||c"}},
        {"", "a;b", 0, {"a;b"}},   {";", "a;b", -1, {}},
    };
    for (const auto& [separator, text, limit, pieces] : cases)
        EXPECT_EQ(Explode(separator, text, limit), pieces) << text;
    // "\r\n" counts as one break, and a lone "\r" or "\n" as one too, so the "\r" after the first
    // pair yields the empty line.
    EXPECT_EQ(SplitLines("a\r\n\rb\nc\r\n"), QStringList({"a", "", "b", "c"}));
}

TEST(Text, IsLikeHasWildcardsAndSurvivesBadPatterns)
{
    // A hyphen in the pattern also matches a space or nothing, and "%" spans other text but keeps
    // the order of the words. "(" does not match even itself, and an empty pattern matches
    // nothing.
    const std::tuple<QString, QString, bool> cases[] = {
        {"c-klasse", "Mercedes C Klasse", true}, {"C-Klasse", "cklasse", true}, {"golf%gti", "VW Golf VII GTI", true},
        {"gti%golf", "VW Golf VII GTI", false},  {"", "anything", false},       {"(", "(", false},
    };
    for (const auto& [pattern, text, matches] : cases)
        EXPECT_EQ(IsLike(pattern, text), matches) << pattern;
}

TEST(Text, ReplacementsAreNotSearchedAgain)
{
    // "&amp;lt;" becomes "&lt;" and stops there; a second pass would turn it into "<". 9999999
    // lies beyond the last Unicode code point, 1114111, so that reference stays as written.
    EXPECT_EQ(HtmlDecode("&amp;lt; &#228;&nbsp;&#9999999; &auml;"), "&lt; ä &#9999999; &auml;");
    // The "%s" that arrives with the first value is plain text, so "7" goes to "%d".
    EXPECT_EQ(FormatText("%s of %d", {"100%s", "7"}), "100%s of 7");
}

TEST(Text, OnlyHttpAndHttpsAreWebAddresses)
{
    EXPECT_TRUE(IsWebAddress("HTTPS://example.org/a b?c=ä"));
    for (const char* address : {"", "file:///etc/passwd", "javascript:alert('http://x')", "http:", "//example.org"})
        EXPECT_FALSE(IsWebAddress(address)) << address;
}

TEST(Text, HiddenCharactersAreShownEncoded)
{
    // Turns of the writing direction, zero-width characters, other spaces, controls, a filler and a tag.
    for (const char32_t hidden : {0x202E, 0x2066, 0x200F, 0x061C, 0x200B, 0x2060, 0xFEFF, 0x00AD, 0x00A0, 0x3000,
                                  0x2028, 0x0000, 0x001B, 0x007F, 0x0085, 0x3164, 0xFE0F, 0xE0041, 0x2800}) {
        EXPECT_TRUE(IsHiddenCharacter(hidden)) << std::hex << uint(hidden);
        // 0xE0041 takes two UTF-16 units, so the search has to join surrogate pairs before it
        // judges a character.
        EXPECT_TRUE(HasHiddenCharacters("anna" + QStringView(QChar::fromUcs4(hidden)).toString() + "@example.com"))
            << std::hex << uint(hidden);
    }
    for (const char32_t shown : {U' ', U'a', U'@', U'ü', U'中', U'€', U'\U0001F697', U'\u2801'})
        EXPECT_FALSE(IsHiddenCharacter(shown)) << std::hex << uint(shown);
    // Hidden characters appear as their UTF-8 bytes in percent form: U+00A0 becomes %C2%A0. The
    // ordinary space stays.
    EXPECT_EQ(ShowHiddenCharacters(QStringLiteral(u"\uFEFFx\u202Eed.relleum\u00A0ü 中\U000E0041")),
              QStringLiteral(u"%EF%BB%BFx%E2%80%AEed.relleum%C2%A0ü 中%F3%A0%81%81"));
}

TEST(Encoding, AnsiIsReversibleForEveryByte)
{
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    EXPECT_EQ(ToAnsi(FromAnsi(bytes)), bytes);
    // Byte 0x80 already stands for the euro sign, so the character U+0080 has no byte of its own
    // and becomes "?", as does the Chinese one.
    EXPECT_EQ(ToAnsi(u"€ü\u0080Ž中"), "\x80\xfc?\x8e?");
    // The Base64 text holds the single byte 0xFC, so "ü" is encoded as ANSI; UTF-8 would give two
    // bytes.
    EXPECT_EQ(EncodeBase64("ü"), "/A==");
    EXPECT_EQ(GetMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(PhoneNumbers, AreRecognisedInEveryNotation)
{
    // A "(0)" after the country code is dropped, and a single leading 0 gives way to 49. In
    // "04921" the 49 belongs to the area code, so the result starts with 494921.
    const std::tuple<QString, QString, bool> cases[] = {
        {"+49 (0)171 / 3920-000", "491713920000", true}, {"0049 152 28817386", "4915228817386", true},
        {"0176 04069000", "4917604069000", true},        {"491713920000", "491713920000", true},
        {"0221 4710000", "492214710000", false},         {"04921 12345", "49492112345", false},
        {"(0)4921 12345", "49492112345", false},         {"30 23125000", "493023125000", false},
        {"+43 1 7100000", "4317100000", false},          {"", "", false},
    };
    for (const auto& [number, international, isMobile] : cases) {
        EXPECT_EQ(ExtFormatPhone(number), international);
        EXPECT_EQ(IsMobileNumber(number), isMobile) << number;
    }
    EXPECT_TRUE(IsMobileNumber("TEL.: 0171-3920000"));
}
