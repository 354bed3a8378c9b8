#include "source_files.h"

#include "base/files.h"
#include "base/text.h"

#include <algorithm>
#include <functional>

namespace {

/// Hands over each line of a file; `take` answers what is wrong with it, or nothing.
TStatus ReadLines(const QString& path, const std::function<QString(const QString&)>& take)
{
    const TResult<QByteArray> content = ReadFile(path);
    if (!content)
        return content.Error();
    int number = 0;
    for (const QString& line : SplitLines(QString::fromUtf8(*content))) {
        ++number;
        const QString fault = line.contains(QChar::ReplacementCharacter) ? "not UTF-8" : take(line.trimmed());
        if (!fault.isEmpty())
            return TError{QString("%1:%2: %3").arg(path, QString::number(number), fault)};
    }
    return {};
}

template <class TNamed>
QString AddNamed(std::vector<TNamed>& items, TNamed item)
{
    if (item.Name.isEmpty() || item.Name.contains(';'))
        return "a name must not be empty or hold a ';'";
    if (std::ranges::find(items, item.Name, &TNamed::Name) != items.end())
        return item.Name + " is given twice";
    items.push_back(std::move(item));
    return {};
}

QString AddLine(TSourceSections& sections, const QString& line)
{
    if (line.isEmpty() || line.startsWith(';'))
        return {};
    if (line.startsWith('['))
        return line.endsWith(']') ? AddNamed(sections, {line.mid(1).chopped(1), {}}) : "']' is missing";
    if (sections.empty())
        return "a row stands before the first section";
    const QString name = line.section('=', 0, 0).trimmed();
    return AddNamed(sections.back().Rows, {name, line.contains('=') ? line.section('=', 1).trimmed() : name});
}

} // namespace

TResult<TSourceSections> ReadSections(const QString& path)
{
    TSourceSections sections;
    if (const TStatus read = ReadLines(path, [&](const QString& line) { return AddLine(sections, line); }); !read)
        return read.Error();
    return sections;
}

TResult<std::vector<TPostalPosition>> ReadPostalPositions(const QString& path)
{
    const QRegularExpression row(R"(^(\d{4,5});\w\w;[^;]+;(\d+\.\d+);(\d+\.\d+);\w+$)");
    std::vector<TPostalPosition> positions;
    const TStatus read = ReadLines(path, [&](const QString& line) -> QString {
        if (line.startsWith("postalcode;"))
            return {};
        const QRegularExpressionMatch fields = row.match(line);
        if (!fields.hasMatch())
            return "expected postalcode;country;town;lat;lon;basis";
        positions.push_back({fields.captured(1), fields.captured(2).toDouble(), fields.captured(3).toDouble()});
        return {};
    });
    if (!read)
        return read.Error();
    return positions;
}
