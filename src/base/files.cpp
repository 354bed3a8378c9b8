#include "files.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <filesystem>

namespace {

TError ErrorOf(const QFileDevice& file)
{
    return {file.fileName() + ": " + file.errorString()};
}

/// Makes the folder and those above it that are missing, each with the permissions given, if any.
bool MakeFolder(const QString& path, const std::optional<QFileDevice::Permissions>& permissions)
{
    if (!permissions)
        return QDir().mkpath(path);
    const QFileInfo folder(path);
    return folder.isDir() ||
           (MakeFolder(folder.path(), permissions) && QDir().mkdir(path) && QFile::setPermissions(path, *permissions));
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
    // A folder that could not be made fails the file's opening, with a reason.
    MakeFolder(QFileInfo(path).path(), access.Folder);
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ErrorOf(file);
    if (access.File && (isNew || access.IsForced) && !file.setPermissions(*access.File))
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

void RemoveUnfinishedWrites(const QString& path)
{
    // `WriteFile` writes "NAME.XXXXXX" and then renames it. A suffix of small letters alone, such as "backup", is more
    // likely the dealer's own copy than one drawn from all letters and digits.
    const QFileInfo file(path);
    static const QRegularExpression Suffix(R"(\.(?![a-z]{6}$)[A-Za-z0-9]{6}$)");
    const QDir folder = file.dir();
    for (const QString& name : folder.entryList({file.fileName() + ".??????"}, QDir::Files | QDir::Hidden)) {
        if (Suffix.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}
