#include "price_archive.h"

#include "base/files.h"

#include <QDir>
#include <QTemporaryDir>

#include <zip.h>

#include <set>

namespace {

using TArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using TMember = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

constexpr qsizetype BlockSize = 256 * 1024;

TArchive OpenArchive(const QByteArray& bytes)
{
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, nullptr);
    TArchive archive(zip_open_from_source(source, ZIP_RDONLY, nullptr), zip_discard);
    if (!archive)
        zip_source_free(source);
    return archive;
}

bool IsPriceFile(const QString& name)
{
    return name.endsWith(u".dat", Qt::CaseInsensitive) && !name.contains(u'/') && !name.contains(u'\\');
}

TStatus Unpack(zip_t* archive, zip_int64_t index, const QString& path, const std::stop_token& stop)
{
    const TMember member(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!member)
        return TError{zip_strerror(archive)};
    TFileSave file(path);
    QByteArray block(BlockSize, Qt::Uninitialized);
    while (!stop.stop_requested()) {
        // The read at the end is the one that compares the checksum.
        const zip_int64_t size = zip_fread(member.get(), block.data(), block.size());
        if (size < 0)
            return TError{zip_file_strerror(member.get())};
        if (size == 0)
            return file.Commit();
        if (TStatus written = file.Write(QByteArrayView(block).first(size)); !written)
            return written;
    }
    return TError{"Stopped"};
}

} // namespace

TStatus ExtractDefinitions(const QByteArray& archive, const QString& folder, const std::stop_token& stop)
{
    const TArchive zip = OpenArchive(archive);
    if (!zip)
        return TError{"Not a ZIP archive"};
    // Beside the old files, because only a move within one file system is a single step.
    const QTemporaryDir staging(UnfinishedFolderTemplate(QDir(folder).filePath("unpacking")));
    if (!staging.isValid())
        return TError{staging.errorString()};

    std::set<QString> names;
    for (zip_int64_t index = 0; index < zip_get_num_entries(zip.get(), 0); ++index) {
        const QString name = QString::fromUtf8(zip_get_name(zip.get(), index, 0));
        if (!IsPriceFile(name))
            continue;
        if (TStatus unpacked = Unpack(zip.get(), index, staging.filePath(name), stop); !unpacked)
            return unpacked;
        names.insert(name);
    }
    if (names.empty())
        return TError{"The archive holds no price file"};

    for (const QString& name : names) {
        if (TStatus replaced = ReplaceFile(staging.filePath(name), QDir(folder).filePath(name)); !replaced)
            return replaced;
    }
    return {};
}
