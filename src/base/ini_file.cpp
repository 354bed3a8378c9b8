/*
 * Holds the content of an ini file in memory as sections with entries, both in the order of their
 * first appearance and found by name whatever the case. The constructor parses bytes, the readers
 * look up through `Value`, the writers all end in `WriteString`, and `ToBytes` gives the text
 * back. Comments and lines that are neither header nor entry are dropped on reading, so they are
 * not written again.
 */
#include "ini_file.h"

#include "base/encoding.h"
#include "base/text.h"

#include <QStringDecoder>

namespace {

QString Decode(const QByteArray& content)
{
    // Stateless, so that a character cut off at the end counts as an error and is not held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(content);
    // One invalid sequence makes the whole content count as ANSI, not just its line.
    return utf8.hasError() ? FromAnsi(content) : text;
}

/// The form of a name under which all its spellings are found.
QString Key(const QString& name)
{
    return name.toCaseFolded();
}

template <class TItem>
QStringList NamesOf(const std::vector<TItem>& items)
{
    QStringList names;
    for (const TItem& item : items)
        names << item.Name;
    return names;
}

} // namespace

template <class TItem>
const TItem* TIniFile::TNamed<TItem>::Find(const QString& name) const
{
    const auto found = fIndex.constFind(Key(name));
    return found == fIndex.cend() ? nullptr : &fItems[*found];
}

// The first spelling of a name stays: "[Main]" and a later "[MAIN]" are one section, written as
// "Main".
template <class TItem>
TItem& TIniFile::TNamed<TItem>::FindOrAdd(const QString& name)
{
    const QString key = Key(name);
    if (const auto found = fIndex.constFind(key); found != fIndex.cend())
        return fItems[*found];
    // The size before the append is the position of the new item, so this has to come first.
    fIndex.insert(key, fItems.size());
    return fItems.emplace_back(TItem{name});
}

TIniFile::TIniFile(const QByteArray& content)
{
    // Entries before the first header have no section and are skipped. The pointer stays good
    // while entries are added, as sections are added only where it is set anew.
    TSection* section = nullptr;
    for (const QString& rawLine : SplitLines(Decode(content))) {
        const QString line = rawLine.trimmed();
        const qsizetype equals = line.indexOf(u'=');
        // A header is tested first, so "[a=b]" is a section. Otherwise the first equals sign
        // divides the line: "x=a=b" gives "x" the value "a=b", and a repeated name takes the last
        // value.
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = &fSections.FindOrAdd(line.sliced(1, line.size() - 2).trimmed());
        else if (section && equals > 0 && !line.startsWith(u';'))
            section->Entries.FindOrAdd(line.first(equals).trimmed()).Value = line.sliced(equals + 1).trimmed();
    }
}

QByteArray TIniFile::ToBytes() const
{
    QStringList lines;
    for (const TSection& section : fSections.Items()) {
        lines << u'[' + section.Name + u']';
        for (const TEntry& entry : section.Entries.Items())
            lines << entry.Name + u'=' + entry.Value;
        // Parts the sections by a blank line and, after the last one, ends the file with a line
        // break.
        lines << QString();
    }
    // Written as UTF-8 even if the content was read as ANSI.
    return lines.join(u'\n').toUtf8();
}

QStringList TIniFile::Sections() const
{
    return NamesOf(fSections.Items());
}

QStringList TIniFile::Keys(const QString& section) const
{
    const TSection* found = fSections.Find(section);
    return found ? NamesOf(found->Entries.Items()) : QStringList();
}

std::optional<QString> TIniFile::Value(const QString& section, const QString& key) const
{
    const TSection* found = fSections.Find(section);
    const TEntry* entry = found ? found->Entries.Find(key) : nullptr;
    return entry ? std::optional(entry->Value) : std::nullopt;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    // The fallback is for a missing entry only; one that is there but empty gives an empty text.
    return Value(section, key).value_or(fallback);
}

qint64 TIniFile::ReadInteger(const QString& section, const QString& key, qint64 fallback) const
{
    bool isInteger = false;
    const qint64 value = ReadString(section, key).toLongLong(&isInteger);
    return isInteger ? value : fallback;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool fallback) const
{
    // Any integer but 0 is true. A word such as "true" is no integer and gives the fallback.
    return ReadInteger(section, key, fallback) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Line breaks become spaces, as the rest of the value would otherwise be read back as lines of
    // its own.
    fSections.FindOrAdd(section).Entries.FindOrAdd(key).Value = SplitLines(value).join(u' ');
}

void TIniFile::WriteInteger(const QString& section, const QString& key, qint64 value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteInteger(section, key, value);
}
