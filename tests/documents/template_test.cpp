/*
 * Tests the template engine from the outside: a template goes in as text, and the output or the
 * error message is compared with the expected one. Tables of cases run through an engine with a
 * fake clock and two small namespaces, "$t" and "$rows". Names reach these in capitals and their
 * answers are cached, which shows in the results. Other tests call the text and value helpers
 * directly or change the engine's scope, options and registry.
 */
#include "documents/detail/data_namespace.h"
#include "documents/template/template_engine.h"
#include "documents/template/template_error.h"
#include "documents/template/text_routines.h"
#include "support/samples/samples.h"
#include "support/testing.h"

namespace {

using TCases = std::initializer_list<std::pair<QString, QString>>;

/// "$t": a few values of the kinds that no constant can spell. "$t.Asked" counts the questions.
class TValues final : public TNamespaceProvider
{
public:
    QString GetName() const override { return "t"; }

    TVariableRecord GetVariable(qint64, const QString& name) const override
    {
        // The table is built anew on each call, so fAsked goes up whichever name is asked for. An
        // unlisted name gives a default record. The key "1st one" is addressed as STONE further
        // down, without its leading digit and its blank.
        const QHash<QString, TVariableRecord> values = {
            {"LIST", TVariableArray{{"1st one", 1}, {"two", 2}, {"three", QStringList{"a", "b"}}}},
            {"NONE", TVariableArray()},
            {"DAY", TStrictDate{ToSerial({2024, 5, 17})}},
            {"MIN", std::numeric_limits<qint64>::min()},
            {"TEXT", "The quick brown fox"},
            {"ASKED", ++fAsked},
        };
        return values.value(name);
    }

private:
    mutable int fAsked = 0;
};

class TRows final : public TNamespaceProvider
{
public:
    QString GetName() const override { return "rows"; }
    bool IsIndexSupported() const override { return true; }
    // Bounds a loop over "$rows" to 3, 4 and 5. GetVariable does not check the index, so
    // "$rows[7].x" still gives X7.
    TIndexRange GetIndexProperties() const override { return {3, 5}; }
    TVariableRecord GetVariable(qint64 index, const QString& name) const override
    {
        return QString(name + QString::number(index));
    }
};

class Template : public testing::Test
{
protected:
    Template()
    {
        engine.Scope.AddNamespace(std::make_unique<TValues>());
        engine.Scope.AddNamespace(std::make_unique<TRows>());
    }

    /// The output, or the error without its position.
    QString Render(const QString& text)
    {
        const TResult<QString> output = engine.Execute(text);
        return output ? *output : output.Error().Message.section(" at line: ", 0, 0);
    }

    void Expect(TCases cases, const QString& frame = "%s")
    {
        // The frame wraps the case before rendering: "7 / 2" in "{echo(%s)}" runs as "{echo(7 /
        // 2)}".
        for (const auto& [text, output] : cases)
            EXPECT_EQ(Render(FormatText(frame, {text})), output) << text;
    }

    void ExpectValues(TCases cases) { Expect(cases, "{echo(%s)}"); }

    void ExpectTruths(bool truth, std::initializer_list<QString> conditions)
    {
        for (const QString& condition : conditions)
            EXPECT_EQ(Render("{if " + condition + "}true{else}false{/if}"), truth ? "true" : "false") << condition;
    }

    TFakeClock clock;
    TTemplateEngine engine{clock};
};

} // namespace

// The + binds before the shift, so 1 << 2 + 1 is 1 << 3. In 3 xor 5 | 8 & 12 the & precedes the |:
// 6 | 8 is 14, where left to right would end at 12.
TEST_F(Template, ArithmeticFollowsKindsAndPrecedence)
{
    // Text that is no number drops out of a sum. Dividing a number by zero with / gives INF or
    // NAN, but div reports an error. Integers have 64 bits and wrap around; a shift by 64 is one
    // by 0, and shr fills with zeros, so -1 shr 60 leaves four bits, 15. For ~ the text "$1F" is
    // 31 and gives -32, while 3000000000 as text, beyond 32 bits, counts as 0.
    ExpectValues({
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"8 - 3 - 2", "3"},
        {"1 << 2 + 1", "8"},
        {"-5 + 2", "-3"},
        {"1 + 2.5", "3.5"},
        {R"("3" + "4")", "7"},
        {R"("a" + 1)", "1"},
        {R"("a" + 2.5)", "2.5"},
        {"null + 1", "1"},
        {"7 / 2", "3.5"},
        {R"(7 \ 2)", "3"},
        {"-7 MOD 2", "-1"},
        {"1 / 0", "INF"},
        {"-1 / 0.0", "-INF"},
        {R"(0 / "0")", "NAN"},
        {R"("a" / 0)", ""},
        {"1 / null", ""},
        {"1 div 0", "Division by zero"},
        {"1 shl 64", "1"},
        {"-1 shr 60", "15"},
        {"3 xor 5 | 8 & 12", "14"},
        {R"(~"$1F")", "-32"},
        {"~2.5", "-3"},
        {R"(~"3000000000")", "-1"},
        {R"("3000000000" + 0)", "3000000000"},
        {"$t.Day + 1", "45430"},
        {"$t.Min div -1", "-9223372036854775808"},
        {"$t.Min % -1", "0"},
        {"$t.Min - 1", "9223372036854775807"},
        {"0.0001", "0.0001"},
        {"0.00001", "1E-5"},
        {"1E20", "1E20"},
        {"1E308 * 10.0", "INF"},
    });
}

TEST_F(Template, ComparisonsAreLooseUnlessStrict)
{
    // The single = converts, so 1 equals 1.0, while == also wants the same kind but still allows
    // for rounding in 0.1 + 0.2. A loose date covers its whole period: May 2024 equals the 17th.
    // Texts compare character by character, so "10" is less than "9".
    ExpectTruths(true, {"1 = 1.0", R"(1 = "1.0")", "null = false", "null < 1", R"("10" < "9")", R"("B" lt "a")",
                        "1 seq 1", "0.1 + 0.2 == 0.3", R"(L"2024-05" = $t.Day)", R"(D"2024-06-01" > L"2024-05")",
                        R"(L"2024" = D"2024-12-31 23:59:59.999")", "$t.List > $t.None", "$t.List == $t.List", "!(!1)",
                        R"("0.0")", R"("no" && 6)", "$t.List"});
    // The texts "FALSE" and "0,0" are false, but "no" and "0.0" are true. An empty array is false,
    // yet false is not empty.
    ExpectTruths(false, {"1 == 1.0", "TRUE and Null", R"("FALSE")", R"("0,0" or 0)", "$t.None",
                         R"(L"2024" == L"2024-01")", "is_empty(false)", "1 <> 1"});
}

TEST_F(Template, ConstantsAndDatesPrint)
{
    // A doubled quote stands for one, and the unknown escape \q vanishes. An impossible loose date
    // prints nothing, whereas a strict one is a compile error. Array indices start at 0, so [2][1]
    // is the second element of the third value.
    ExpectValues({
        {R"("a""b\t\q\x{263A}")", "a\"b\t☺"},
        {"$t.List", "Array"},
        {"$t.Day", "17.05.2024"},
        {R"(D"2024-05-17 08:30")", "17.05.2024 08:30:00"},
        {R"(L"2024-05")", "05.2024"},
        {R"(L"0000-05-17")", "17.05"},
        {R"(L"2023-02-30")", ""},
        {"$sys.NOW", "10.03.2026 09:30:00"},
        {"$sys.now.year", ""},
        {"$sys.templatedir", "/"},
        {"$t.list.STONE", "1"},
        {"$t.List[2][1]", "b"},
        {"$t.List[3]", ""},
        {"$rows[7].x", "X7"},
    });
}

TEST_F(Template, FunctionsGiveTheirResults)
{
    // True prints as 1 and false as nothing. Digits separate words, so abc123def counts as two and
    // the whole text as four. wordwrap() keeps quoted text together and leaves words longer than
    // the width unbroken. Without a second date, full_years() counts up to the clock's: 1990 to
    // 2026 is 36. From 29 February 2000 to 28 February 2001 one day is missing, hence 0.
    ExpectValues({
        {"is_int(1, 2)", ""},
        {"is_date($t.Day)", "1"},
        {"count($t.List)", "3"},
        {R"(array_key($t.List, "TWO"))", "2"},
        {"array_index($t.List, -1)", ""},
        {R"x(print (1, ")", 2.5))x", "1)2.5"},
        {R"(ifthen("0", 1, 2))", "2"},
        {R"(html_encode("<a b='""'>&"))", "&lt;a b=&#39;&quot;&#39;&gt;&amp;"},
        {R"(html_encode_all("ä€Ā<"))", "&auml;&euro;Ā&lt;"},
        {R"(xml_encode("'"))", "&apos;"},
        {R"(file_encode("/tmp/ä b"))", "file:///tmp/%C3%A4%20b"},
        {R"(file_encode("C:\\a"))", "file:///C:/a"},
        {R"(capitalize("o'neil x1 3d ab-cd"))", "O'neil x1 3d Ab-Cd"},
        {R"(count_words("it's well-known abc123def"))", "4"},
        {R"(count_paragraphs("a\r\n\nb\n"))", "2"},
        {R"(strip(" a \r\n b", "_"))", "_a_b"},
        {R"(indent("a\n\nb"))", "a\n\n    b"},
        {R"(indent("a\nb", -1e308, "x"))", "a\nb"},
        {R"(spacify("abc"))", "a b c"},
        {R"(wordwrap("ab cd 'e f' ghijkl", 3, "|"))", "ab|cd|'e f'|ghijkl"},
        {R"(wordwrap("ab cd\r\n e", 4))", "ab\r\ncd\r\n e"},
        {R"(strip_tags("a<br>b<i t='>'>c<!-- > --><?x (?>) ?>d"))", "a\r\nbcd"},
        {"truncate($t.Text, 0)", "..."},
        {R"(replace("Aa", "a", "b"))", "bb"},
        {R"(replace("Aa", "A", "b", true))", "ba"},
        {R"(full_years(D"2000-02-29", "28.02.2001"))", "0"},
        {R"(full_years(L"1990"))", "36"},
        {R"(full_years(D"2030-01-01"))", ""},
        {"year_of(true)", "2026"},
        {R"(month_of("x"))", "0"},
        {"day_of(1E300)", "31"},
        {"date_format($t.List)", "Operation aborted"},
    });
    ExpectTruths(true, {R"(resembles("Robert", "Rupert"))", R"(resembles("Ashcraft", "Ascraft"))",
                        R"(contains("Golf", "OL"))", R"(stars("Passat", "pass"))", R"(ends("a", ""))"});
    ExpectTruths(false, {R"(resembles("Golf", "Polo"))", R"(contains("a", ""))", R"(stars("Passat", "pass", 1))",
                         R"(ends("a", "", 1))"});
}

TEST_F(Template, PicturesFormatNumbersAndDates)
{
    // Pictures take a point for decimals and a comma for groups, the output the German reverse.
    // The half in 2.5 goes to the even digit, 2. Unquoted semicolons part the pictures for
    // positive, negative and zero. Surplus digits go to the first place, so 123456 in 0-00 gives
    // 1234-56.
    Expect(
        {
            {R"(1234567.891, "#,##0.00")", "1.234.567,89"},
            {R"(2.5, ",0")", "2"},
            {R"(0.5, "#.##")", ",5"},
            {R"(5, "000.#")", "005"},
            {R"(-0.001, "0.0")", "0,0"},
            {R"x(-3, "0;(0);'nil'")x", "(3)"},
            {R"(0, "0;0;'n;l'")", "n;l"},
            {R"(-3, "0 '€'")", "-3 €"},
            {R"(12345, "00.0E+00")", "12,3E+03"},
            {R"(0.00999, "0.0e-0")", "1,0e-2"},
            {"1.5", "1,5"},
            {R"(123456, "0-00")", "1234-56"},
        },
        "{float_format(%s)}");
    // An m after an hour means minutes, elsewhere the month, and AM/PM switches h to twelve hours.
    Expect(
        {
            {"", "07.03.2024 15:04:05"},
            {"SHORTDATE", "07.03.2024"},
            {"longdate", "07.03.2024 15:04:05"},
            {"shorttime", "15:04"},
            {"dddd, d. mmmm yy", "Donnerstag, 7. März 24"},
            {"h:m AM/PM 'hm' zzz", "3:4 PM hm 006"},
            {"ddddd t", "07.03.2024 15:04"},
        },
        R"({echo(D"2024-03-07 15:04:05.006")|date_format:"%s"})");
}

TEST_F(Template, ModifiersChainAndFallBack)
{
    // The truncation limit does not count the dots, and cutting in the middle keeps five of ten
    // characters at either end. Quotes shield : | and } in a parameter, but the blank after the
    // closing quote still belongs to it. default leaves false alone. count_characters skips
    // blanks: 3 + 4 + 5 + 3 + 1 = 16.
    Expect({
        {"{$t.Text|truncate:10}", "The quick..."},
        {"{$t.Text|truncate:10::true}", "The quick "},
        {"{$t.Text|truncate:10:...:0:1}", "The q...n fox"},
        {"{$t.Text|truncate:abc}", "The quick brown fox"},
        {R"({$t.No | default:"x:|""}" |UPPER})", "X:|\"} "},
        {"{echo(false)|default:-}", ""},
        {"{$t.List|upper}", "Array"},
        {"{$t.Text|replace:QUICK:slow|cat:!|count_characters}", "16"},
        {R"({echo("a\r\nb\nc")|nl2br})", "a<br/>b<br/>c"},
        {R"({echo("5 < 6 and 7 > 2")|strip_tags})", "5   2"},
        {R"({echo(" a ")|trim:LEFT})", "a "},
        {R"({echo("24.12.2023")|date_format:yyyy})", "2023"},
        {"{echo(true)|date_format}", ""},
    });
}

TEST_F(Template, BlocksChooseLoopAndStore)
{
    // An empty loop runs both of its foreachelse parts. The figures of a named loop can still be
    // read after it: total is 3, and first is false and prints nothing. The filter $x >= 2 keeps
    // one of three values, hence 2 and then the count 1.
    Expect({
        {"x{* note *}{ LITERAL }{a}{ /literal }{ldelim}{RDELIM}", "x{a}{}"},
        {"{if 0}a{elseifdef $t.No}b{elseifempty $t.None}c{ELSE}d{/if}", "c"},
        {"{ifdef $t.None}unclosed", "unclosed"},
        {"{foreach from =$t.List item=x key=K maxitems=2}{$k}={$x}{if !$sys.foreach.current.last},{/if}{/foreach}",
         "stone=1,two=2"},
        {"{foreach from=$t.None}{foreachelse}a{$item}{foreachelse}b{/foreach}", "ab"},
        {"{foreach from=$rows name=r}{$item.v}{$key}/{$sys.foreach.r.start} "
         "{/foreach}{$sys.foreach.r.total}{$sys.foreach.r.first}",
         "V3/3 V4/3 V5/3 3"},
        {"{foreach from=$rows maxitems=2}{foreach from=$t.List name=in "
         "key=Key}{$sys.foreach.in.iteration}{$sys.foreach.in.key|truncate:2::1}{/foreach};{/foreach}",
         "1st2tw3th;1st2tw3th;"},
        {R"({capturearray from=$t.List item=x variable=big filter="$x >= 2"}{$sys.capture.big.two}{count($sys.capture.BIG)})",
         "21"},
        {R"({capturearray from=$t.List filter=0}{is_null($sys.capture.var)})", "1"},
        {R"x({assign value="print(""a b"")"}{assign}{$sys.capture.var}{release}{$sys.capture.var})x", "a b"},
        // A loop keeps its array, whatever becomes of the variable it came from.
        {"{assign value=$t.List}{foreach from=$sys.capture.var}{release}{assign value=0}{$item}{/foreach}", "12Array"},
    });
}

TEST_F(Template, FaultsAreNamed)
{
    // The messages are compared letter for letter, odd wording included. The last two cases meet
    // limits: one on the depth of blocks, and one on length, since spacify takes n characters to
    // 2n - 1 and a hundred in a row nearly double the text each time.
    Expect({
        {"{a{", R"(Unexpected "{" symbol)"},
        {"{literal}a", "Unclosed {literal} direclaration found"},
        {"{}", R"(Invalid directive "" in template)"},
        {"{if 1}{ELSEIF 1}", R"(Invalid directive "ELSEIF 1" in template)"},
        {"{foreach from=$a}{else}", R"(Command "else" found outside of if block)"},
        {"{if 1}{/foreach}", R"(Command "/foreach" found outside of foreach block)"},
        {"{if 1}{else}{else}", "Only one else block allowed"},
        {"{if 1}{else}{elseif 1}", "Elseif block do not allowed after else"},
        {"{ifdef $a}", R"(Invalid variable declaration "$a" in if block)"},
        {"{foreach from=list}", "From parameter required in foreach or capturearray block"},
        {"{foreach from= $a}", R"(Invalid attribute "$a")"},
        {"{assign value=1 VALUE=2}", R"(Duplicate attribute name "VALUE")"},
        {"{$a[-1]}", R"(Unexpected symbol "-" in template command "$a[-1]")"},
        {"{$a[x]}", R"(Invalid char in variable "A[X]" array index)"},
        {"{$rows.x}", R"(There is no namespace index declaration in variable "rows.x")"},
        {"{$t[1]}", R"(There is no namespace variable name declaration in variable "t[1]")"},
        {"{$a|nosuch}", R"(Modifier "nosuch" do not found)"},
        {"{$a|trim:1:2}", "Invalid parameters count (2), required 0-1 in modified trim"},
        {"{trim($a}", R"(Invalid function "trim($a" declaration)"},
        {"{count($a) > 1}", R"(Unexpected symbol ">" in template command "> 1")"},
        {QString("{if 1}").repeated(100000), "Blocks are nested too deeply"},
        {"{$t.Text" + QString("|spacify").repeated(100) + '}', "Text is too long"},
    });
    // A sign directly before a digit can belong to the number, so "$a -5" is two values side by
    // side and not a subtraction.
    Expect(
        {
            {"'", R"(Unexpected symbol "'" in expression "'")"},
            {"2147483648", R"(Invalid integer constant "2147483648" declaration)"},
            {".", R"(Invalid float constant "." declaration)"},
            {R"(D"2024-02-30")", R"(Invalid date constant "2024-02-30" declaration)"},
            {"f(1)", R"(Function "f" do not found.)"},
            {"trim 1", R"(Function "trim" parameters is missed)"},
            {"trim(1", R"(Function declaration "trim" is unclosed)"},
            {"(1", R"x(Pathensis ")" do not have corresponding ("(") symbol)x"},
            {"print(1, (2, 3))", R"x(")" expected but "," found)x"},
            {"1)", R"x("(" expected but ")" or "," found)x"},
            {"1 +", "Expression expected but end of expression found"},
            {"!!1", "Expression expected after not operator but do not found"},
            {"1 === 1", "Expression expected after and before operator but do not found"},
            {"$a -5", "Invalid expression"},
            {"print()", "Invalid expression"},
            {QString(100000, u'('), "Expression is too long"},
        },
        "{if %s}");
}

TEST_F(Template, NoModifierOrFunctionMakesAnOverlongText)
{
    engine.Scope.AddNamespace(
        std::make_unique<TDataEntryNamespace>(SampleOffer(), TPageTheme::Auto, TPageTexts(), QString()));
    // Seven rounds with a ten-character separator: one takes n characters to 11n - 10, so together
    // they lengthen the text some 19 million times.
    const QString nested =
        QString("spacify(").repeated(7) + "$data.Description" + QString(R"(, "0123456789"))").repeated(7);
    const auto text = [](qsizetype length) { return '"' + QString(length, u'-') + '"'; };
    const QString separator = text(2000);
    // One half alone stays below the bound, as the longer separator in the last check of this test
    // shows. Joining two of them in print() exceeds it.
    const QString half = "spacify($data.Description, " + text(6000) + ')';
    Expect(
        {
            {nested, "Text is too long"},
            {"$data.Description|spacify:" + separator + "|spacify:" + separator, "Text is too long"},
            {"$data.Description|indent:1000:" + separator, "Text is too long"},
            {"strip(spacify($data.Description), " + text(20000) + ')', "Text is too long"},
            {"wordwrap(spacify($data.Description), 1, " + text(20000) + ')', "Text is too long"},
            {"replace(spacify($data.Description, \"x\"), \"x\", " + text(20000) + ')', "Text is too long"},
            {"print(" + half + ", " + half + ')', "Text is too long"},
            {"$data.Description|spacify:" + text(6000) + "|cat:" + QString(500000, u'-'), "Text is too long"},
        },
        "{%s}");

    // What stays below the bound is made in full.
    const qsizetype length = SampleOffer().Description.size();
    // A text of n characters has n - 1 gaps, each filled with 10000 dashes.
    Expect({
        {"{count_characters(spacify($data.Description, " + text(10000) + "), true)}",
         QString::number(length + (length - 1) * 10000)},
    });
}

TEST_F(Template, AFaultHasItsPositionAndLeavesNothingCompiled)
{
    ASSERT_TRUE(engine.Compile("good"));
    EXPECT_EQ(engine.Compile("a}b").Error().Message, R"(Unexpected "}" symbol at line: 1; position: 4)");
    EXPECT_EQ(engine.Compile("\r\n\r\n{$a").Error().Message,
              R"(Expected "}" but do not found at line: 3; position: 5)");
    EXPECT_FALSE(engine.Compiled());
    EXPECT_EQ(*engine.Execute(), "");
}

TEST(TemplateText, CharactersWordsAndFlagsOfTheReader)
{
    // Positions start at 1, and a position outside the text gives the null character.
    EXPECT_EQ(CharAtOrNull("abc", 1), u'a');
    EXPECT_EQ(CharAtOrNull("abc", 3), u'c');
    for (const qsizetype beyond : {0, 4, -1})
        EXPECT_EQ(CharAtOrNull("abc", beyond), QChar(0)) << beyond;

    for (const auto& [text, starts] : {std::pair("if $a", true), std::pair("if\t$a", true), std::pair("ifx", false),
                                       std::pair("if", false), std::pair("If $a", false), std::pair(" if $a", false)})
        EXPECT_EQ(StartsWithWord("if", text), starts) << text;

    // An empty optional means that the text is no flag at all, which differs from false. Blanks
    // are not trimmed.
    for (const auto& [text, value] : {std::pair("TRUE", std::optional(true)), std::pair("1", std::optional(true)),
                                      std::pair("False", std::optional(false)), std::pair("0", std::optional(false)),
                                      std::pair("yes", std::optional<bool>()), std::pair(" 1", std::optional<bool>()),
                                      std::pair("", std::optional<bool>())})
        EXPECT_EQ(TryParamToBool(text), value) << text;
    EXPECT_TRUE(IsWordChar(u'’') && IsWordChar(u'-') && !IsWordChar(u'1'));
}

TEST(TemplateValue, KindsAndTheValuesThatStandForNone)
{
    // The second argument is the value that stands for none. NaN does not equal itself, so even
    // with NaN there the record stays a number.
    EXPECT_TRUE(TVariableRecord::AsInt(0, 0).IsNull());
    EXPECT_TRUE(TVariableRecord::AsInt(-1, 0).IsInt());
    EXPECT_TRUE(TVariableRecord::AsFloat(2.5, 0).IsFloat());
    EXPECT_TRUE(TVariableRecord::AsFloat(std::nan(""), std::nan("")).IsNumber());
    EXPECT_TRUE(TVariableRecord::AsString("", "").IsNull());
    EXPECT_TRUE(TVariableRecord::AsString("", "-").IsString());
    EXPECT_TRUE(TVariableRecord::AsDateRecord({}).IsNull());
    EXPECT_TRUE(TVariableRecord::AsDateRecord({.Year = 2026}).IsDateLoose());

    const TVariableRecord values[] = {
        true, 1, 1.5, TStrictDate{1}, TDateRecord{.Year = 1}, TMoment{1}, "x", QStringList{"a"}};
    // Writes a value as five digits for boolean, number, date, text, and array or null: 1.5 reads
    // 01000. A single 1 shows that the kinds exclude one another.
    const auto kinds = [](const TVariableRecord& v) {
        return QString::number(v.IsBoolean()) + QString::number(v.IsNumber()) + QString::number(v.IsDate()) +
               QString::number(v.IsString()) + QString::number(v.IsArray() || v.IsNull());
    };
    QStringList seen;
    for (const TVariableRecord& value : values)
        seen << kinds(value);
    EXPECT_EQ(seen.join(u' '), "10000 01000 01000 00100 00100 00100 00010 00001");
    EXPECT_TRUE(values[3].IsDateStrict() && values[5].IsDateTime() && !values[4].IsDateTime());
}

TEST_F(Template, ANamespaceCanBeRemovedAndAddedAgain)
{
    EXPECT_EQ(Render("{$t.Asked}"), "1");
    // Namespace names ignore case. Removing one twice does nothing, and sys stays even when its
    // removal is asked for.
    engine.Scope.DeleteNamespace("T");
    EXPECT_FALSE(engine.Scope.HasNamespace("t"));
    EXPECT_EQ(Render("{$t.Asked}"), "");
    engine.Scope.DeleteNamespace("t");
    engine.Scope.DeleteNamespace("sys");
    EXPECT_TRUE(engine.Scope.HasNamespace("sys"));

    // A namespace of the old name starts afresh, and nothing of its predecessor is cached.
    engine.Scope.AddNamespace(std::make_unique<TValues>());
    EXPECT_EQ(Render("{$t.Asked}"), "1");
    EXPECT_EQ(Render("{$rows[4].a}"), "A4");
}

TEST_F(Template, OptionsCacheAndRegistryAreTheEngines)
{
    // The cached answer serves both spellings, hence 1 twice. Clearing the cache lets the next
    // question through, giving 2, and with caching off both questions count, giving 3 and 4.
    EXPECT_EQ(Render("{$t.Asked}{$t.asked}"), "11");
    engine.Scope.ClearCache("t");
    EXPECT_EQ(Render("{$t.Asked}"), "2");
    engine.Scope.SetIsCache(false);
    EXPECT_EQ(Render("{$t.Asked}{$t.Asked}"), "34");

    engine.Options = {.AutoHTMLEncode = true, .AllowEspacesInStrings = false, .StripLineBreaksAfterBlocks = true};
    // The line break right after a block tag goes, but the second one after the end tag stays. The
    // echoed < is encoded, the one in the template's own text is not, and \t remains two
    // characters.
    EXPECT_EQ(Render("{if 1}\r\n<{echo(\"<\\t\")}{/if}\n\n"), "<&lt;\\t\n");

    EXPECT_THROW(engine.Scope.AddNamespace(std::make_unique<TRows>()), ETemplateException);
    EXPECT_THROW(engine.Registry.AddFunction({"TRIM"}), ETemplateException);
    engine.Registry.DeleteFunction("trim");
    EXPECT_EQ(Render("{trim(1)}"), R"x(Invalid directive "trim(1)" in template)x");
    // Deleting trim above touched one engine's registry, so a new engine still compiles a call to
    // it.
    EXPECT_TRUE(TTemplateEngine(clock).Compile("{trim(1)}"));
}
