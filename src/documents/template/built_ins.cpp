/*
 * Holds the functions and modifiers that a template can call by name, as two constant tables. A
 * row gives the name, the least and greatest number of arguments, and the routine to run. A
 * function finds its operand among its arguments, while a modifier receives it apart from its
 * parameters, so trim takes 1 to 2 arguments as a function and 0 to 1 as a modifier. Both forms
 * share helpers such as Trim, Replace, Indent and FormatDate.
 */
#include "built_ins.h"

#include "documents/template/encoders.h"
#include "documents/template/pictures.h"
#include "documents/template/strip_tags.h"
#include "documents/template/template_error.h"
#include "documents/template/text_routines.h"

namespace {

using TValue = TVariableRecord;
using TArgs = const TArguments&;
using TIn = const TValue&;
using TParams = const TModifierParams&;

constexpr int LineLength = 80;
constexpr int IndentWidth = 4;
constexpr int AnyNumber = std::numeric_limits<int>::max();

// What functions and modifiers share.

Qt::CaseSensitivity Sensitivity(bool caseCounts)
{
    return caseCounts ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// A side other than left or right, an empty one included, trims both ends.
QString Trim(const QString& text, const QString& side)
{
    return SameText(side, u"left")    ? TrimLeftBlanks(text)
           : SameText(side, u"right") ? TrimRightBlanks(text)
                                      : TrimBlanks(text);
}

QString Replace(QString text, const QString& before, const QString& after, bool caseCounts)
{
    // An empty search text would match at each position, so it leaves the text as it is.
    if (before.isEmpty())
        return text;
    // Only a longer replacement can make the text grow. The matches are counted first, without
    // overlap as replace itself does, so the length is checked before the result is built.
    // Replacing "a" by "abc" in "banana" checks 8, 10 and 12.
    if (after.size() > before.size()) {
        qsizetype length = text.size();
        for (qsizetype found = 0; (found = text.indexOf(before, found, Sensitivity(caseCounts))) >= 0;
             found += before.size())
            CheckTextLength(length += after.size() - before.size());
    }
    return text.replace(before, after, Sensitivity(caseCounts));
}

QString Indent(const QString& text, qint64 count, const QString& unit)
{
    constexpr qint64 MaxIndent = 1000;
    // A count of -3 becomes 0 and one of 5000 becomes 1000. The length of the prefix is checked
    // before repeated allocates it.
    const qint64 repeats = std::clamp<qint64>(count, 0, MaxIndent);
    CheckTextLength(unit.size() * repeats);
    return IndentLines(text, unit.repeated(repeats));
}

/// The moment that a number, a date or a text stands for.
std::optional<double> SerialOf(const TValue& value)
{
    if (value.VarType() == vtString)
        return TextToSerial(value.ToString());
    // Booleans are ruled out before the conversion is tried, so that true is not read as a moment.
    return value.VarType() == vtBoolean ? std::nullopt : value.CanConvertToFloat();
}

TValue FormatDate(const TValue& value, const QString& format)
{
    // The names are found in any case because the format is lowered for the search; a format that
    // is not a name is passed on as written, so the case of its letters is kept.
    static const QHash<QString, QString> namedFormats = {
        {"shortdate", "dd/MM/yyyy"},
        {"longdate", "dd/MM/yyyy HH:mm:ss"},
        {"shorttime", "hh:nn"},
        {"longtime", "hh:nn:ss"},
    };
    if (value.IsArray())
        throw ETemplateException("Operation aborted");
    const std::optional<double> serial = SerialOf(value);
    // A value that stands for no moment gives an empty result, not an error; an array has already
    // stopped the template above.
    if (!serial)
        return {};
    // Without a format, a day comes out as its short date, since the general one leaves midnight out.
    return FormatDatePicture(*serial, namedFormats.value(format.toLower(), format));
}

// Functions.

template <TVariableType... Kinds>
TValue IsOfKind(TArgs a)
{
    return ((a[0].VarType() == Kinds) || ...);
}

// Wraps a routine that takes one text, such as HTMLEncode, in the signature that the table needs.
// The routine is a template argument, so each one gets its own plain function.
template <auto Routine>
TValue OfText(TArgs a)
{
    return Routine(a.Text());
}

TValue Count(TArgs a)
{
    return static_cast<qint64>(a[0].Items().size());
}

TValue Print(TArgs a)
{
    QString text;
    for (const TValue& value : a.Values)
        AppendText(text, value.ToString());
    return text;
}

// A loose date is taken as it stands, so parts of it that are zero survive; other values are
// turned into a moment first and then into its day.
std::optional<TDateRecord> CalendarDateOf(const TValue& value)
{
    if (value.LooseDate())
        return *value.LooseDate();
    const std::optional<double> serial = SerialOf(value);
    return serial ? std::optional(DateTimeToLooseDate(*serial)) : std::nullopt;
}

// Counts completed years. From 15 June 2000 to 14 June 2024 the months are equal and 14 is before
// 15, so 24 becomes 23. A month or day of 0 in the end date counts as unknown and takes no year
// off. A second argument that gives no date is replaced by today; a year of 0 or a negative result
// gives an empty value.
TValue FullYears(TArgs a)
{
    const TDateRecord start = CalendarDateOf(a[0]).value_or(TDateRecord());
    const TDateRecord end = CalendarDateOf(a[1]).value_or(DateTimeToLooseDate(ToSerial(a.Today)));
    const auto isKnownBefore = [](int left, int right) { return left != 0 && left < right; };
    const bool isBeforeAnniversary =
        isKnownBefore(end.Month, start.Month) || (end.Month == start.Month && isKnownBefore(end.Day, start.Day));
    const int years = end.Year - start.Year - isBeforeAnniversary;
    return start.Year == 0 || end.Year == 0 || years < 0 ? TValue() : years;
}

// Picks the member named by the template argument. True stands for today; a value without a date
// reads the part from an empty record.
template <int TDateRecord::*Part>
TValue PartOfDate(TArgs a)
{
    const bool meansToday = a[0].VarType() == vtBoolean && a.Bool(0);
    return CalendarDateOf(meansToday ? ToSerial(a.Today) : a[0]).value_or(TDateRecord()).*Part;
}

constexpr TTemplateFunction Functions[] = {
    {"is_null", 1, 1, IsOfKind<vtNull>},
    {"is_empty", 1, 1, [](TArgs a) -> TValue { return a[0].IsEmpty(); }},
    {"is_bool", 1, 1, IsOfKind<vtBoolean>},
    {"is_int", 1, 1, IsOfKind<vtInt>},
    {"is_float", 1, 1, IsOfKind<vtFloat>},
    {"is_number", 1, 1, IsOfKind<vtInt, vtFloat>},
    {"is_datestrict", 1, 1, IsOfKind<vtDateStrict>},
    {"is_dateloose", 1, 1, IsOfKind<vtDateLoose>},
    {"is_datetime", 1, 1, IsOfKind<vtDateTime>},
    {"is_date", 1, 1, IsOfKind<vtDateStrict, vtDateLoose, vtDateTime>},
    {"is_string", 1, 1, IsOfKind<vtString>},
    {"is_array", 1, 1, IsOfKind<vtArray>},
    {"array_length", 1, 1, Count},
    {"array_index", 2, 2, [](TArgs a) { return a[0].ItemAt(a.Int(1)); }},
    {"array_key", 2, 2, [](TArgs a) { return a[0].ItemNamed(a.Text(1)); }},
    {"count", 1, 1, Count},
    {"echo", 1, 1, [](TArgs a) { return a[0]; }},
    {"print", 0, AnyNumber, Print},
    {"html_encode", 1, 1, OfText<HTMLEncode>},
    {"html_encode_all", 1, 1, OfText<HTMLEncodeAll>},
    {"xml_encode", 1, 1, OfText<XMLEncode>},
    {"file_encode", 1, 1, OfText<FileEncode>},
    {"trim", 1, 2, [](TArgs a) -> TValue { return Trim(a.Text(), a.Text(1)); }},
    {"truncate", 1, 5,
     [](TArgs a) -> TValue {
         return TruncateText(a.Text(), a.Int(1, LineLength), a.Text(2, "..."), a.Bool(3), a.Bool(4));
     }},
    {"capitalize", 1, 2, [](TArgs a) -> TValue { return CapitalizeText(a.Text(), a.Bool(1)); }},
    {"count_characters", 1, 2, [](TArgs a) -> TValue { return CountCharacters(a.Text(), a.Bool(1)); }},
    {"count_words", 1, 1, OfText<CountWords>},
    {"count_paragraphs", 1, 1, OfText<CountParagraphs>},
    {"upper_case", 1, 1, [](TArgs a) -> TValue { return a.Text().toUpper(); }},
    {"lower_case", 1, 1, [](TArgs a) -> TValue { return a.Text().toLower(); }},
    {"strip", 1, 2, [](TArgs a) -> TValue { return StripText(a.Text(), a.Text(1, " ")); }},
    {"strip_tags", 1, 3, [](TArgs a) -> TValue { return StripTagsText(a.Text(), a.Bool(1, true), a.Bool(2, true)); }},
    {"spacify", 1, 2, [](TArgs a) -> TValue { return SpacifyText(a.Text(), a.Text(1, " ")); }},
    {"wordwrap", 1, 3,
     [](TArgs a) -> TValue { return WordwrapText(a.Text(), a.Int(1, LineLength), a.Text(2, "\r\n")); }},
    {"indent", 1, 3, [](TArgs a) -> TValue { return Indent(a.Text(), a.Int(1, IndentWidth), a.Text(2, " ")); }},
    {"float_format", 1, 2, [](TArgs a) -> TValue { return FormatNumberPicture(a[0].ToFloat(), a.Text(1)); }},
    {"ifthen", 3, 3, [](TArgs a) { return a[a.Bool(0) ? 1 : 2]; }},
    {"resembles", 2, 2, [](TArgs a) -> TValue { return Soundex(a.Text()) == Soundex(a.Text(1)); }},
    {"contains", 2, 3,
     [](TArgs a) -> TValue { return !a.Text(1).isEmpty() && a.Text().contains(a.Text(1), Sensitivity(a.Bool(2))); }},
    // Templates know it by this spelling.
    {"stars", 2, 3,
     [](TArgs a) -> TValue { return a.Text(1).isEmpty() || a.Text().startsWith(a.Text(1), Sensitivity(a.Bool(2))); }},
    {"ends", 2, 3,
     [](TArgs a) -> TValue {
         return a.Text(1).isEmpty() ? !a.Bool(2) : a.Text().endsWith(a.Text(1), Sensitivity(a.Bool(2)));
     }},
    {"replace", 3, 4, [](TArgs a) -> TValue { return Replace(a.Text(), a.Text(1), a.Text(2), a.Bool(3)); }},
    {"date_format", 1, 2, [](TArgs a) { return FormatDate(a[0], a.Text(1)); }},
    {"full_years", 1, 2, FullYears},
    {"year_of", 1, 1, PartOfDate<&TDateRecord::Year>},
    {"month_of", 1, 1, PartOfDate<&TDateRecord::Month>},
    {"day_of", 1, 1, PartOfDate<&TDateRecord::Day>},
};

// Modifiers.

template <auto Routine>
TValue OnText(TIn value, TParams)
{
    return Routine(value.ToString());
}

// Emptiness counts for strings alone, so an empty text is replaced while a number 0 is kept.
TValue Default(const TValue& value, TParams params)
{
    return value.IsNull() || (value.VarType() == vtString && value.IsEmpty()) ? params.Text(0) : value;
}

QString BreaksToTags(QString text)
{
    // The pair comes first in the pattern, so a carriage return with its line feed becomes one
    // tag, not two.
    static const QRegularExpression lineBreak("\r\n|\r|\n");
    return text.replace(lineBreak, "<br/>");
}

// Names are not all the same as in the function table: lower and upper here do what lower_case and
// upper_case do there. A change to a default that both tables spell out, such as the "..." of
// truncate, has to be made in both to keep the two forms alike.
constexpr TVariableModifier Modifiers[] = {
    {"capitalize", 0, 1, [](TIn v, TParams p) -> TValue { return CapitalizeText(v.ToString(), p.Flag(0)); }},
    {"cat", 0, 1, [](TIn v, TParams p) -> TValue { return v.ToString() + p.Text(0); }},
    {"trim", 0, 1, [](TIn v, TParams p) -> TValue { return Trim(v.ToString(), p.Text(0)); }},
    {"count_characters", 0, 1, [](TIn v, TParams p) -> TValue { return CountCharacters(v.ToString(), p.Flag(0)); }},
    {"count_paragraphs", 0, 0, OnText<CountParagraphs>},
    {"count_words", 0, 0, OnText<CountWords>},
    {"default", 0, 1, Default},
    {"html_encode", 0, 0, OnText<HTMLEncode>},
    {"html_encode_all", 0, 0, OnText<HTMLEncodeAll>},
    {"xml_encode", 0, 0, OnText<XMLEncode>},
    {"file_encode", 0, 0, OnText<FileEncode>},
    {"date_format", 0, 1, [](TIn v, TParams p) { return FormatDate(v, p.Text(0)); }},
    {"float_format", 0, 1, [](TIn v, TParams p) -> TValue { return FormatNumberPicture(v.ToFloat(), p.Text(0)); }},
    {"lower", 0, 0, [](TIn v, TParams) -> TValue { return v.ToString().toLower(); }},
    {"upper", 0, 0, [](TIn v, TParams) -> TValue { return v.ToString().toUpper(); }},
    {"nl2br", 0, 0, OnText<BreaksToTags>},
    {"truncate", 0, 4,
     [](TIn v, TParams p) -> TValue {
         return TruncateText(v.ToString(), p.Count(0, LineLength), p.Text(1, "..."), p.Flag(2), p.Flag(3));
     }},
    {"strip", 0, 1, [](TIn v, TParams p) -> TValue { return StripText(v.ToString(), p.Text(0, " ")); }},
    {"spacify", 0, 1, [](TIn v, TParams p) -> TValue { return SpacifyText(v.ToString(), p.Text(0, " ")); }},
    {"wordwrap", 0, 2,
     [](TIn v, TParams p) -> TValue { return WordwrapText(v.ToString(), p.Count(0, LineLength), p.Text(1, "\r\n")); }},
    {"indent", 0, 2,
     [](TIn v, TParams p) -> TValue { return Indent(v.ToString(), p.Count(0, IndentWidth), p.Text(1, " ")); }},
    {"replace", 2, 3,
     [](TIn v, TParams p) -> TValue { return Replace(v.ToString(), p.Text(0), p.Text(1), p.Flag(2)); }},
    {"strip_tags", 0, 2, [](TIn v, TParams p) -> TValue { return StripTagsText(v.ToString(), p.Flag(0), p.Flag(1)); }},
};

} // namespace

// The view refers to a table that lives as long as the program, so a caller may keep it.
std::span<const TTemplateFunction> BuiltInFunctions()
{
    return Functions;
}

std::span<const TVariableModifier> BuiltInModifiers()
{
    return Modifiers;
}
