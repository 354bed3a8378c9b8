#include "files.h"

#include <QDir>
#include <QSaveFile>

#include <filesystem>

namespace {

TError ErrorOf(const QFileDevice& file)
{
    return {file.fileName() + ": " + file.errorString()};
}

} // namespace

TResult<QByteArray> ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorOf(file);
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ErrorOf(file);
    return content;
}

TStatus WriteFile(const QString& path, QByteArrayView content, TFileAccess access)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ErrorOf(file);
    if (access == TFileAccess::OwnerOnly && !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return ErrorOf(file);
    // Flushed by hand because committing does not notice when the buffer no longer fits on the disk.
    if (file.write(content.data(), content.size()) != content.size() || !file.flush() || !file.commit())
        return ErrorOf(file);
    return {};
}

TStatus ReplaceFile(const QString& source, const QString& target)
{
    std::error_code error;
    std::filesystem::rename(QFile(source).filesystemFileName(), QFile(target).filesystemFileName(), error);
    if (error)
        return TError{target + ": " + QString::fromStdString(error.message())};
    return {};
}
