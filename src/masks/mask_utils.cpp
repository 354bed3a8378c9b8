/*
 * Writes car searches to an XML file and reads them back, both led by the table Groups, which ties
 * element names to fields of TSearchEntry. On export, SearchBlock walks the table and ToXml turns
 * the fields into text; the nested blocks are then joined, encoded as ANSI and written with one
 * call. On import, ReadSearch gathers the texts of one search by their paths and Assign turns them
 * back into the types of the fields. A field of a type already handled needs a row in the table
 * and no further code.
 */
#include "mask_utils.h"

#include "base/dates.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"

#include <QXmlStreamReader>

namespace TMaskUtils {
namespace {

struct TElement
{
    const char* Name;
    // The type of the member picks the ToXml overload that writes it and the branch of Assign that
    // reads it. A new alternative without its own branch there would end up in the last one,
    // toInt.
    std::variant<QString TSearchEntry::*, bool TSearchEntry::*, int TSearchEntry::*, TOfferors TSearchEntry::*,
                 TCrashCars TSearchEntry::*>
        Field;
};

struct TGroup
{
    const char* Name;
    std::vector<TElement> Elements;
};

// The order here sets the order in the file only, as reading looks a text up by group and name,
// such as "extras/abs". After a name is changed, files written before read as if that element were
// missing.
const TGroup Groups[] = {
    {"general",
     {
         {"id", &TSearchEntry::ID},
         {"name", &TSearchEntry::Name},
         {"brand", &TSearchEntry::CarLabel},
         {"model", &TSearchEntry::Model},
         {"cyfrom", &TSearchEntry::ConstructionYearFrom},
         {"cyto", &TSearchEntry::ConstructionYearTo},
         {"kmfrom", &TSearchEntry::KilometerFrom},
         {"kmto", &TSearchEntry::KilometerTo},
         {"build", &TSearchEntry::Build},
         {"color", &TSearchEntry::Color},
         {"ismetallic", &TSearchEntry::IsMetallic},
         {"powerfrom", &TSearchEntry::PowerFrom},
         {"powerto", &TSearchEntry::PowerTo},
         {"fuel", &TSearchEntry::Fuel},
         {"gear", &TSearchEntry::Gear},
         {"pricefrom", &TSearchEntry::CostsFrom},
         {"priceto", &TSearchEntry::CostsTo},
         {"ismwst", &TSearchEntry::IsMwSt},
         {"isvb", &TSearchEntry::IsVB},
         {"offeror", &TSearchEntry::Offeror},
         {"iscrashcar", &TSearchEntry::CrashCars},
     }},
    {"extras",
     {
         {"climate", &TSearchEntry::HasAirCondition},
         {"navi", &TSearchEntry::HasNavigation},
         {"leather", &TSearchEntry::HasLeather},
         {"xenon", &TSearchEntry::HasXenon},
         {"parkingassistance", &TSearchEntry::HasParkAssistance},
         {"sunroof", &TSearchEntry::HasSunroof},
         {"aluwheels", &TSearchEntry::HasAluminiumWheels},
         {"seatheating", &TSearchEntry::HasSeatHeating},
         {"tempomat", &TSearchEntry::HasSpeedControl},
         {"hitch", &TSearchEntry::HasHitch},
         {"esp", &TSearchEntry::HasESP},
         {"abs", &TSearchEntry::HasABS},
         {"atd", &TSearchEntry::HasATD},
         {"centrallocking", &TSearchEntry::HasCentralLocking},
         {"particlefilter", &TSearchEntry::HasParticleFilter},
         {"newcar", &TSearchEntry::IsNewCar},
     }},
    {"misc",
     {
         {"fulltext", &TSearchEntry::TextSearch},
         {"radius", &TSearchEntry::PostalRadius},
         {"plz", &TSearchEntry::PostalCode},
         {"directcall", &TSearchEntry::DoDirectCall},
     }},
};

// Writing.

QString ToXml(const QString& text)
{
    // Going by code points gives a character beyond the 16-bit range a single reference: U+1F600
    // is written as number 128512, not as two surrogates. Tabs and line breaks become references
    // too, so a text with several lines stays on one line of the file.
    QString xml;
    for (const char32_t c : text.toUcs4()) {
        // XML has no way to write these.
        if ((c < u' ' && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
            continue;
        // The bytes from 0x80 to 0x9F that stand for themselves are no characters of the declared code page.
        const bool isC1 = c >= 0x80 && c <= 0x9F;
        // The double quote is exempt from toHtmlEscaped, which would escape it although element
        // text may hold it as it is.
        if (c >= u' ' && !isC1 && !QChar::requiresSurrogates(c) && IsAnsiCharacter(QChar(c)))
            xml += c == u'"' ? QString(u'"') : QString(QChar(c)).toHtmlEscaped();
        else
            xml += QString("&#%1;").arg(static_cast<uint>(c));
    }
    return xml;
}

// Flags and the two enums come here as well, converted to int. A flag that is set is written as 1,
// the one text that Assign reads as true.
QString ToXml(int number)
{
    return QString::number(number);
}

QString Line(const char* name, const QString& xml)
{
    // Both places are filled in one pass, so a "%1" within the search's own text stays untouched.
    // The text must already be escaped.
    return QString("<%1>%2</%1>").arg(name, xml);
}

QStringList Block(const char* name, const QStringList& lines)
{
    return QStringList{QString("<%1>").arg(name)} << lines << QString("</%1>").arg(name);
}

QStringList SearchBlock(TSearchEntry search)
{
    // Changes the copy taken by value; the caller's search keeps its own name and VAT flag.
    search.Name = search.GetName();
    search.IsMwSt = search.IsMwStBool();

    QStringList groups;
    for (const TGroup& group : Groups) {
        QStringList lines;
        for (const TElement& element : group.Elements)
            lines << Line(element.Name, std::visit([&](auto field) { return ToXml(search.*field); }, element.Field));
        groups << Block(group.Name, lines);
    }
    return Block("searchmask", groups);
}

// Reading.

template <class TValue>
void Assign(TValue& value, const QString& text)
{
    // Text that is not a number, such as the empty text of a missing element, counts as 0, also
    // for the two enum conversions. A flag is on for "1" alone, so "true" leaves it off.
    if constexpr (std::is_same_v<TValue, QString>)
        value = text;
    else if constexpr (std::is_same_v<TValue, bool>)
        value = text == u"1";
    else if constexpr (std::is_same_v<TValue, TOfferors>)
        value = ToOfferor(text.toInt());
    else if constexpr (std::is_same_v<TValue, TCrashCars>)
        value = ToCrashCars(text.toInt());
    else
        value = text.toInt();
}

TSearchEntry ReadSearch(QXmlStreamReader& xml)
{
    // Expects the reader at the start of a search and leaves it at that element's end, which
    // ForEachChild relies on. When an element is repeated the last one wins, and names that the
    // table lacks are collected but not used.
    QHash<QString, QString> texts;
    while (xml.readNextStartElement()) {
        const QString group = xml.name().toString();
        while (xml.readNextStartElement()) {
            const QString path = group + u'/' + xml.name().toString();
            texts[path] = xml.readElementText(QXmlStreamReader::SkipChildElements);
        }
    }

    TSearchEntry search;
    for (const TGroup& group : Groups) {
        for (const TElement& element : group.Elements) {
            const QString text = texts.value(QString("%1/%2").arg(group.Name, element.Name));
            std::visit([&](auto field) { Assign(search.*field, text); }, element.Field);
        }
    }
    // The file holds VAT as a plain flag, so the numeric field is derived from it.
    search.IsMwStNew = search.IsMwSt ? 1 : 0;
    return search;
}

/// Calls `read` at each child element of that name; it has to read to the child's end.
void ForEachChild(QXmlStreamReader& xml, QStringView name, const std::function<void()>& read)
{
    // Skipping a foreign element with all its content keeps the loop among the direct children.
    while (xml.readNextStartElement()) {
        if (xml.name() == name)
            read();
        else
            xml.skipCurrentElement();
    }
}

/// Unlike XML at large, a file is ANSI unless it says that it is Unicode: older versions declared no encoding.
bool IsUnicode(const QByteArray& bytes)
{
    // The declaration stands at the very start, and its letters are the same bytes in ANSI and
    // UTF-8, so decoding a short piece as ANSI is enough to find it.
    static const QRegularExpression declaration = CaselessRegEx(R"(^<\?xml[^>]*encoding\s*=\s*["']utf)");
    return QStringConverter::encodingForData(bytes) || FromAnsi(bytes.left(100)).contains(declaration);
}

} // namespace

TStatus ExportSearchmasks(const TSearchEntries& searches, const QString& outputFile, const QDateTime& now,
                          TFileAccess access)
{
    const QStringList header = {Line("version", "1.0.0.0"), Line("created", DateTimeToSql(now)),
                                Line("maskscount", QString::number(searches.size()))};
    QStringList data;
    for (const TSearchEntry& search : searches)
        data << SearchBlock(search);

    QStringList lines = {R"(<?xml version="1.0" encoding="windows-1252" ?>)"};
    lines << Block("vur", Block("header", header) << Block("data", data));
    return WriteFile(outputFile, ToAnsi(JoinLines(lines)), access);
}

TResult<TSearchEntries> ParseSearchmasks(const QString& inputFile)
{
    const TResult<QByteArray> bytes = ReadFile(inputFile);
    if (!bytes)
        return bytes.Error();
    QXmlStreamReader xml;
    if (IsUnicode(*bytes))
        xml.addData(*bytes);
    else
        xml.addData(FromAnsi(*bytes));

    TSearchEntries searches;
    const auto readSearch = [&] {
        searches << ReadSearch(xml);
        // Replaces the id read from the file by the position: the first search gets 0, the second
        // 1.
        searches.last().ID = static_cast<int>(searches.size() - 1);
    };
    if (xml.readNextStartElement())
        ForEachChild(xml, u"data", [&] { ForEachChild(xml, u"searchmask", readSearch); });
    // The loops above stop at the end of the root, and they stop at an error just as they do at an
    // end. Reading on finds damage behind the root as well, and only then does hasError speak for
    // the whole file.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return TError{xml.errorString()};
    return searches;
}

} // namespace TMaskUtils
