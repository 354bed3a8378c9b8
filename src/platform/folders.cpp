#include "folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

namespace {

using TFileState = struct stat;

constexpr mode_t OthersBits = S_IRWXG | S_IRWXO;

/// Takes what the group and others may do away from one file or folder of the user's. False when that fails.
bool TakeFromOthers(const std::filesystem::path& path)
{
    TFileState state{};
    if (::lstat(path.c_str(), &state) != 0)
        return errno == ENOENT; // Gone meanwhile, like a file of the browser's cache.
    if (S_ISLNK(state.st_mode) || (state.st_mode & OthersBits) == 0)
        return true;
    return state.st_uid == ::geteuid() && ::chmod(path.c_str(), state.st_mode & ~OthersBits & 07777) == 0;
}

QFileDevice::Permissions PermissionsOf(mode_t mode)
{
    const auto owner = static_cast<int>((mode >> 6) & 07);
    const auto group = static_cast<int>((mode >> 3) & 07);
    const auto others = static_cast<int>(mode & 07);
    // Qt has the owner's bits twice, as its owner and as its user.
    return QFileDevice::Permissions::fromInt(owner << 12 | owner << 8 | group << 4 | others);
}

/// The umask that `KeepToOwner` replaced, or -1 before it has. Like the umask itself, it belongs to the process.
std::atomic<int> ReplacedUmask = -1;

/// What the desktop gives a new file and folder, by the umask that the program was started with.
TFileAccess DesktopAccess()
{
    const mode_t mask = TFolders::DesktopUmask();
    return {.File = PermissionsOf(0666 & ~mask), .Folder = PermissionsOf(0777 & ~mask)};
}

/// Takes from others what they may do with the folder, where a link leads when it is one, and with all in it, where the
/// folder is the user's own. Answers what stays open to them.
QStringList KeepFolderToOwner(const QString& path)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(QFile(path).filesystemFileName(), error);
    TFileState state{};
    if (error || ::stat(folder.c_str(), &state) != 0 || state.st_uid != ::geteuid())
        return {path};

    QStringList open;
    if (!TakeFromOthers(folder))
        open << path;
    // Links in it are not followed: what they lead to is not the program's.
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, options, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (!TakeFromOthers(entry->path()))
            open << QString::fromStdString(entry->path().string());
    }
    if (error)
        open << path;
    return open;
}

} // namespace

TFolders TFolders::OfThisRun()
{
    const QString usual = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vurplus";
    const QString chosen = qEnvironmentVariable("VUR_DATA_FOLDER");
    return {QCoreApplication::applicationDirPath(), chosen.isEmpty() ? usual : QDir(chosen).absolutePath(),
            DesktopAccess()};
}

TStatus TFolders::CreateUserFolder() const
{
    if (QFileInfo(User).isDir())
        return {};
    QDir().mkpath(QFileInfo(User).path());
    if (!QDir().mkdir(User, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return TError{User};
    return {};
}

mode_t TFolders::DesktopUmask()
{
    if (const int replaced = ReplacedUmask; replaced >= 0)
        return static_cast<mode_t>(replaced);
    // Reading the umask sets it, so a file made meanwhile gets the stricter one.
    const mode_t mask = ::umask(OthersBits);
    ::umask(mask);
    return mask;
}

QStringList TFolders::KeepToOwner() const
{
    // Only the first time is the umask the desktop's; later it is our own, unless somebody has set another meanwhile.
    if (const mode_t replaced = ::umask(OthersBits); replaced != OthersBits || ReplacedUmask < 0)
        ReplacedUmask = static_cast<int>(replaced);
    QStringList open = KeepFolderToOwner(User);
    if (open == QStringList{User})
        return open;
    // The program's own folders in it are its own where they lead, as the data folder is.
    for (const QString& name : OwnFolders()) {
        if (QFileInfo(UserFile(name)).isSymLink())
            open += KeepFolderToOwner(UserFile(name));
    }
    return open;
}

QStringList TFolders::OwnFolders()
{
    return {"backup", "cache", "saved", "stat", "temp"};
}

QString TFolders::UserFolder(const QString& name) const
{
    QDir().mkpath(UserFile(name));
    return UserFile(name);
}
