#include "ini_file.h"

#include "base/encoding.h"
#include "base/text.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

QString Decode(const QByteArray& content)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(content);
    return utf8.hasError() ? FromAnsi(content) : text;
}

template <class TItems>
auto* FindNamed(TItems& items, const QString& name)
{
    const auto found = std::ranges::find_if(items, [&](const auto& item) { return SameText(item.Name, name); });
    return found == items.end() ? nullptr : &*found;
}

template <class TItem>
TItem& FindOrAdd(std::vector<TItem>& items, const QString& name)
{
    TItem* found = FindNamed(items, name);
    return found ? *found : items.emplace_back(TItem{name});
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

TIniFile::TIniFile(const QByteArray& content)
{
    TSection* section = nullptr;
    for (const QString& rawLine : SplitLines(Decode(content))) {
        const QString line = rawLine.trimmed();
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = &FindOrAdd(fSections, line.sliced(1, line.size() - 2).trimmed());
        else if (section && equals > 0 && !line.startsWith(u';'))
            FindOrAdd(section->Entries, line.first(equals).trimmed()).Value = line.sliced(equals + 1).trimmed();
    }
}

QByteArray TIniFile::ToBytes() const
{
    QStringList lines;
    for (const TSection& section : fSections) {
        lines << u'[' + section.Name + u']';
        for (const TEntry& entry : section.Entries)
            lines << entry.Name + u'=' + entry.Value;
        lines << QString();
    }
    return lines.join(u'\n').toUtf8();
}

QStringList TIniFile::Sections() const
{
    return NamesOf(fSections);
}

QStringList TIniFile::Keys(const QString& section) const
{
    const TSection* found = FindNamed(fSections, section);
    return found ? NamesOf(found->Entries) : QStringList();
}

std::optional<QString> TIniFile::Value(const QString& section, const QString& key) const
{
    const TSection* found = FindNamed(fSections, section);
    const TEntry* entry = found ? FindNamed(found->Entries, key) : nullptr;
    return entry ? std::optional(entry->Value) : std::nullopt;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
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
    return ReadInteger(section, key, fallback) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    FindOrAdd(FindOrAdd(fSections, section).Entries, key).Value = SplitLines(value).join(u' ');
}

void TIniFile::WriteInteger(const QString& section, const QString& key, qint64 value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteInteger(section, key, value);
}
