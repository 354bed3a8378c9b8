#include "vehicle_export.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "documents/export/mobile_format.h"

#include <QRandomGenerator>

#include <zip.h>

namespace {

constexpr int ExportNumbers = 99'999;

using TZipSource = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

TZipSource NewSource(const QByteArray& content)
{
    return {zip_source_buffer_create(content.data(), content.size(), 0, nullptr), zip_source_free};
}

TResult<QByteArray> ReadSource(zip_source_t* source)
{
    zip_stat_t facts;
    if (zip_source_stat(source, &facts) == 0 && zip_source_open(source) == 0) {
        QByteArray bytes(static_cast<qsizetype>(facts.size), 0);
        const bool isWhole = zip_source_read(source, bytes.data(), facts.size) == bytes.size();
        if (zip_source_close(source) == 0 && isWhole)
            return bytes;
    }
    return TError{zip_error_strerror(zip_source_error(source))};
}

/// An archive of one entry, made in memory.
TResult<QByteArray> Zip(const QString& name, const QByteArray& content, const QDateTime& time)
{
    const TZipSource memory = NewSource({});
    const TZipSource entry = NewSource(content);
    zip_t* archive = memory && entry ? zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr) : nullptr;
    if (!archive)
        return TError{qt_error_string(ENOMEM)};

    // The archive frees each source that it has taken.
    zip_source_keep(memory.get());
    const bool isAdded = zip_file_add(archive, qUtf8Printable(name), entry.get(), 0) == 0;
    if (isAdded)
        zip_source_keep(entry.get());

    // Without a mode of its own, an unpacked entry may be writable for everybody. The archive's Unix attributes hold
    // the kind of file (regular, 0100000) and its permissions (rw-r--r--) in their upper half.
    constexpr zip_uint32_t OrdinaryFile = 0100644u << 16;
    if (isAdded && zip_file_set_mtime(archive, 0, time.toSecsSinceEpoch(), 0) == 0 &&
        zip_file_set_external_attributes(archive, 0, 0, ZIP_OPSYS_UNIX, OrdinaryFile) == 0 && zip_close(archive) == 0)
        return ReadSource(memory.get());
    const TError error{zip_strerror(archive)};
    zip_discard(archive);
    return error;
}

} // namespace

int TVehicleExportHandling::DrawExportNumber()
{
    return QRandomGenerator::global()->bounded(ExportNumbers);
}

TStatus TVehicleExportHandling::Execute() const
{
    const TMobileFormat format = {ExportNumber, Now.date()};
    QStringList lines;
    for (const TDataEntry& offer : Data)
        lines << format.GetAsCSVLine(offer, static_cast<int>(lines.size()));

    const TResult<QByteArray> archive = Zip(QString::number(ExportNumber) + ".csv", ToAnsi(JoinLines(lines)), Now);
    return archive ? WriteFile(OutputFile, *archive, OutputAccess) : archive.Error();
}
