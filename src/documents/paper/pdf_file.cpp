/*
 * Produces the PDF in memory, adds the document's properties to the finished bytes and only then
 * writes the file. A failure in the first two steps therefore leaves an existing file untouched.
 */
#include "pdf_file.h"

#include "documents/paper/paper_painter.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QStringEncoder>

namespace {

/// Only pictures depend on it.
constexpr int DotsPerInch = 300;

/// In hexadecimal, where no character needs escaping.
QString PdfString(const QString& text)
{
    // The leading FEFF marks the text as UTF-16, so "Ä" gives <FEFF00C4>.
    const QByteArray bytes = QStringEncoder(QStringEncoder::Utf16BE).encode(text);
    return "<FEFF" + bytes.toHex() + '>';
}

QString InfoDictionary(const TPaperInfo& info)
{
    const std::pair<const char*, QString> entries[] = {
        {"Title", info.Title},     {"Subject", info.Subject},  {"Author", info.Author},
        {"Creator", info.Program}, {"Producer", info.Program},
    };
    QString dictionary = "<<";
    for (const auto& [key, text] : entries) {
        if (!text.isEmpty())
            dictionary += QString(" /%1 %2").arg(key, PdfString(text));
    }
    return dictionary + " /CreationDate (D:" + info.Created.toUTC().toString(u"yyyyMMddHHmmss") + "Z) >>";
}

/// Qt sets neither author, subject nor producer, so an incremental update replaces its information dictionary.
bool AppendInfo(QByteArray& pdf, const TPaperInfo& info)
{
    static const QRegularExpression ending(R"(^trailer\s*<<(.*/Info (\d+) 0 R.*)>>\s*startxref\s*(\d+))",
                                           QRegularExpression::DotMatchesEverythingOption);
    // Captures the trailer's entries, the number of the information object and the offset of the
    // last cross-reference table. Latin-1 keeps one character per byte.
    const QRegularExpressionMatch trailer = ending.match(QString::fromLatin1(pdf.mid(pdf.lastIndexOf("trailer"))));
    if (!trailer.hasMatch())
        return false;

    const QString number = trailer.captured(2);
    // Taken before anything is appended, as this is where the new object starts. The table wants
    // ten digits.
    const QString offset = QString::number(pdf.size()).rightJustified(10, u'0');
    pdf += QString("%1 0 obj\n%2\nendobj\n").arg(number, InfoDictionary(info)).toLatin1();
    // The new object reuses the old number and so takes its place, while /Prev leads to the table
    // of all the others. The size is read before this text is appended, so it is the position of
    // "xref".
    pdf += QString("xref\n%1 1\n%2 00000 n \ntrailer\n<<%3/Prev %4\n>>\nstartxref\n%5\n%%EOF\n")
               .arg(number, offset, trailer.captured(1), trailer.captured(3), QString::number(pdf.size()))
               .toLatin1();
    return true;
}

} // namespace

TStatus WritePdf(const TPaperDocument& document, const QString& path, TFileAccess access)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(DotsPerInch);
    // No margins, because the painter adds its own.
    writer.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {}});
    if (!PrintPages(document.Pages, writer) || !AppendInfo(pdf, document.Info))
        return TError{path};
    return WriteFile(path, pdf, access);
}
