/*
 * Runs command line tools on a finished document and turns their output into Qt values for tests
 * to compare. The PDF and ZIP readers all go through one helper that collects a tool's output,
 * while the CSV reader parses its text itself.
 */
#include "readers.h"

#include "base/text.h"

#include <QProcess>

namespace {

// An inch is 72 points or 25.4 mm, so 144 points make 50.8 mm.
constexpr double MmPerPoint = 25.4 / 72;

QByteArray Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits without a time limit; a program that cannot be started also ends up as a failure here.
    const bool hasSucceeded = process.waitForFinished(-1) && process.exitCode() == 0;
    const QByteArray complaints = process.readAllStandardError();
    if (!hasSucceeded || !complaints.isEmpty())
        throw std::runtime_error(program.toStdString() + " failed: " + complaints.toStdString());
    return process.readAllStandardOutput();
}

} // namespace

QString PdfText(const QString& path)
{
    return QString::fromUtf8(Output("pdftotext", {"-layout", path, "-"})).simplified();
}

QMap<QString, QString> PdfInfo(const QString& path)
{
    QMap<QString, QString> info;
    // Splits at the first colon alone, so a value such as a time of day keeps its own colons.
    for (const QString& line : SplitLines(QString::fromUtf8(Output("pdfinfo", {path}))))
        info[line.section(u':', 0, 0)] = line.section(u':', 1).trimmed();
    return info;
}

QPointF PdfPosition(const QString& path, const QString& word)
{
    // The dot does not match a line break, so the corner and the word come from the same line of
    // output.
    const QRegularExpression box(R"re(xMin="(.*?)" yMin="(.*?)".*>)re" + QRegularExpression::escape(word) + u'<');
    const QRegularExpressionMatch match = box.match(QString::fromUtf8(Output("pdftotext", {"-bbox", path, "-"})));
    if (!match.hasMatch())
        throw std::runtime_error("No word '" + word.toStdString() + "'");
    return QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()) * MmPerPoint;
}

QColor PdfColor(const QString& path, int page, QPointF millimetres)
{
    const QString number = QString::number(page);
    // At 25.4 dots per inch a pixel is one millimetre, so the position serves as the pixel's
    // coordinates once rounded.
    const QImage image = QImage::fromData(Output("pdftoppm", {"-r", "25.4", "-f", number, "-l", number, path}));
    return image.pixelColor(millimetres.toPoint());
}

QMap<QString, QByteArray> Unzip(const QString& path)
{
    QMap<QString, QByteArray> entries;
    for (const QString& name : SplitLines(QString::fromUtf8(Output("unzip", {"-Z1", path}))))
        entries[name] = Output("unzip", {"-p", path, name});
    return entries;
}

QMap<QString, QString> ZipModes(const QString& path)
{
    // The short listing of `zipinfo`: mode, version, system, size, kind, method, date, time and name.
    QMap<QString, QString> modes;
    for (const QString& line : SplitLines(QString::fromUtf8(Output("unzip", {"-Z", "-s", path})))) {
        const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
        // Skips the heading and the totals; an entry whose name holds a blank has more columns and
        // is left out too.
        if (columns.size() == 9 && columns[0].size() == 10)
            modes[columns[8]] = columns[0];
    }
    return modes;
}

QList<QStringList> ReadCsv(const QString& text)
{
    // `\G` ties each column to the end of the one before, so matching stops at the first text that
    // does not fit.
    static const QRegularExpression column(R"re(\G"((?:[^"\r\n]|"")*)";(\r\n)?)re");
    QList<QStringList> lines;
    QStringList line;
    qsizetype end = 0;
    for (const QRegularExpressionMatch& match : column.globalMatch(text)) {
        line << match.captured(1).replace(R"("")", R"(")");
        if (match.hasCaptured(2)) {
            lines << std::exchange(line, {});
            end = match.capturedEnd();
        }
    }
    // `end` moves only with a completed line, so stray text or a last line without its line break
    // throws, while empty text gives no lines.
    if (end != text.size())
        throw std::runtime_error("No CSV from position " + std::to_string(end));
    return lines;
}
