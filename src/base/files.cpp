#include "files.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <unistd.h>

#include <climits>
#include <filesystem>

namespace {

/// What the names of a save's temporary files carry after the name of the file, before six letters or digits. No
/// dealer names a copy of his own so.
constexpr QLatin1StringView UnfinishedMark(".vur-unfinished-");
constexpr int SuffixLength = 6;
/// A name that another save drew meanwhile is drawn again.
constexpr int MostAttempts = 16;
constexpr int MostLinks = 32;

QString RandomSuffix()
{
    static constexpr QLatin1StringView Characters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString suffix;
    for (int index = 0; index < SuffixLength; ++index)
        suffix += Characters[QRandomGenerator::global()->bounded(static_cast<int>(Characters.size()))];
    return suffix;
}

/// The start of the names of a save's temporary files beside the file. Where the mark would make them longer than a
/// name in a folder may be, the file's own name is cut short, so that every file that can exist can also be saved.
QString UnfinishedStem(const QString& path)
{
    const QFileInfo file(path);
    constexpr qsizetype Room = NAME_MAX - UnfinishedMark.size() - SuffixLength;
    QString name = file.fileName();
    while (QFile::encodeName(name).size() > Room)
        name.chop(name.back().isLowSurrogate() ? 2 : 1);
    return file.dir().filePath(name + UnfinishedMark);
}

QString UnfinishedPath(const QString& path)
{
    return UnfinishedStem(path) + RandomSuffix();
}

bool IsUnfinished(const QString& name)
{
    static const QRegularExpression Pattern(
        QString("^.+%1[A-Za-z0-9]{%2}$").arg(QRegularExpression::escape(UnfinishedMark)).arg(SuffixLength));
    return Pattern.match(name).hasMatch();
}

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

QString SaveTarget(const QString& path)
{
    QFileInfo target(path);
    for (int links = 0; target.isSymLink() && links < MostLinks; ++links)
        target.setFile(target.symLinkTarget());
    return target.filePath();
}

TFileSave::TFileSave(const QString& path, TFileAccess access, TFlush flush) : fTarget(SaveTarget(path)), fFlush(flush)
{
    const QFileInfo target(fTarget);
    // A folder that could not be made fails the opening, with a reason.
    MakeFolder(target.path(), access.Folder);
    if (target.isDir()) {
        Fail("a folder is in the way");
        return;
    }
    const bool isNew = !target.exists();
    if (!isNew && !target.isWritable()) {
        Fail("the file is write-protected");
        return;
    }

    std::optional<QFileDevice::Permissions> permissions;
    if (access.File && (isNew || access.IsForced))
        permissions = access.File;
    else if (!isNew)
        permissions = target.permissions();
    constexpr QIODevice::OpenMode Mode = QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered;
    for (int attempt = 1;; ++attempt) {
        fFile.setFileName(UnfinishedPath(fTarget));
        // Its owner's alone until it gets its permissions; without any, the umask decides.
        if (permissions ? fFile.open(Mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner) : fFile.open(Mode))
            break;
        if (attempt == MostAttempts || !fFile.exists()) {
            Fail(fFile.errorString());
            return;
        }
    }
    if (permissions && !fFile.setPermissions(*permissions))
        Fail(fFile.errorString());
}

TFileSave::~TFileSave()
{
    Discard();
}

TStatus TFileSave::Write(QByteArrayView content)
{
    // Qt gives no reason for a write that the disk takes only in part, which a full disk or a file-size limit do
    // before they refuse the rest, so the file is written here: the system's refusal of the rest is the reason.
    for (qsizetype written = 0; fStatus && written < content.size();) {
        const ssize_t part = ::write(fFile.handle(), content.data() + written, content.size() - written);
        if (part > 0)
            written += part;
        else if (part == 0 || errno != EINTR)
            FailWith(part == 0 ? EIO : errno);
    }
    return fStatus;
}

TStatus TFileSave::Commit()
{
    if (!fStatus)
        return fStatus;
    // A full disk may only show here.
    if (fFlush == TFlush::ToDisk && ::fdatasync(fFile.handle()) != 0) {
        FailWith(errno);
        return fStatus;
    }
    fFile.close();
    if (TStatus replaced = ReplaceFile(fFile.fileName(), fTarget); !replaced) {
        QFile::remove(fFile.fileName());
        fStatus = replaced;
        return fStatus;
    }
    fStatus = TError{fTarget + ": saved already"};
    return {};
}

void TFileSave::Discard()
{
    if (fFile.isOpen()) {
        fFile.close();
        QFile::remove(fFile.fileName());
    }
}

void TFileSave::Fail(const QString& reason)
{
    Discard();
    fStatus = TError{fTarget + ": " + reason};
}

void TFileSave::FailWith(int code)
{
    Discard();
    fStatus = TError::OfSystem(fTarget, code);
}

TStatus WriteFile(const QString& path, QByteArrayView content, TFileAccess access, TFlush flush)
{
    TFileSave file(path, access, flush);
    if (TStatus written = file.Write(content); !written)
        return written;
    return file.Commit();
}

TStatus ReplaceFile(const QString& source, const QString& target)
{
    std::error_code error;
    std::filesystem::rename(QFile(source).filesystemFileName(), QFile(target).filesystemFileName(), error);
    if (error)
        return TError::OfSystem(target, error.value());
    return {};
}

QString UnfinishedFolderTemplate(const QString& path)
{
    return path + UnfinishedMark + QString(SuffixLength, u'X');
}

void RemoveUnfinishedWrites(const QString& folder, const QStringList& linkedFolders)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> unfinished;
    std::error_code error;
    // What a save through a link left stands beside the file that the link leads to.
    const auto besideWhereItLeads = [&](const fs::path& link) {
        const QString stem = UnfinishedStem(SaveTarget(QFile::decodeName(link.c_str())));
        const QString stemName = QFileInfo(stem).fileName();
        for (auto entry = fs::directory_iterator(QFile(QFileInfo(stem).path()).filesystemFileName(), error);
             !error && entry != fs::directory_iterator(); entry.increment(error)) {
            const QString name = QFile::decodeName(entry->path().filename().c_str());
            if (name.size() == stemName.size() + SuffixLength && name.startsWith(stemName) && IsUnfinished(name))
                unfinished.push_back(entry->path());
        }
        error.clear();
    };
    const fs::path root = QFile(folder).filesystemFileName();
    std::vector<fs::path> walked{root};
    for (const QString& name : linkedFolders) {
        const fs::path linked = root / QFile::encodeName(name).toStdString();
        if (fs::is_symlink(linked, error) && fs::is_directory(linked, error))
            walked.push_back(linked);
    }
    for (const fs::path& start : walked) {
        // Other links to folders are not followed: what they lead to is not the program's.
        for (auto entry = fs::recursive_directory_iterator(start, fs::directory_options::skip_permission_denied, error);
             !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
            if (IsUnfinished(QFile::decodeName(entry->path().filename().c_str()))) {
                unfinished.push_back(entry->path());
                entry.disable_recursion_pending();
            } else if (entry->is_symlink(error) && !fs::is_directory(entry->path(), error)) {
                besideWhereItLeads(entry->path());
            }
            error.clear();
        }
        error.clear();
    }
    for (const fs::path& path : unfinished)
        fs::remove_all(path, error);
}
