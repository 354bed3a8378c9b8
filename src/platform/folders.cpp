#include "folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <tuple>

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

/// Takes from others what they may do with the file or folder and, in a folder, with all in it. Links in it are not
/// followed: what they lead to is not the program's. Answers what stays open to them, the path itself by `shownAs`.
QStringList TakeTreeFromOthers(const std::filesystem::path& path, const QString& shownAs)
{
    QStringList open;
    if (!TakeFromOthers(path))
        open << shownAs;
    std::error_code error;
    if (std::filesystem::is_symlink(path, error) || !std::filesystem::is_directory(path, error))
        return open;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (auto entry = std::filesystem::recursive_directory_iterator(path, options, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (!TakeFromOthers(entry->path()))
            open << QString::fromStdString(entry->path().string());
    }
    if (error)
        open << shownAs;
    return open;
}

/// Where the link leads, when that is the user's own; empty otherwise, and where it leads nowhere.
std::optional<std::filesystem::path> UsersTarget(const QString& link)
{
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(QFile(link).filesystemFileName(), error);
    TFileState state{};
    if (error || ::stat(target.c_str(), &state) != 0 || state.st_uid != ::geteuid())
        return std::nullopt;
    return target;
}

/// The data folder with all in it, where it is the user's own.
QStringList KeepFolderToOwner(const QString& path)
{
    const std::optional<std::filesystem::path> folder = UsersTarget(path);
    return folder ? TakeTreeFromOthers(*folder, path) : QStringList{path};
}

/// A folder of the program's that is a link, the data folder (`name` empty) or one in it: only the program's own in it
/// is its own, and the folder where it holds nothing else. One that holds others' files too stays as it is, and is
/// answered as shared where others may use it.
TOpenToOthers KeepLinkedFolderToOwner(const QString& path, const QString& name)
{
    const std::optional<std::filesystem::path> folder = UsersTarget(path);
    if (!folder)
        return {.Unchanged = {path}};
    TOpenToOthers open;
    bool holdsOthers = false;
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(*folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const QString entryName = QString::fromStdString(entry->path().filename().string());
        // A folder of the program's in the data folder is its own with all in it, unless it is a link itself.
        const bool isOwnFolder = name.isEmpty() && TFolders::OwnFolders().contains(entryName);
        if (TFolders::IsOwnFile(name, entryName) || isOwnFolder)
            open.Unchanged += TakeTreeFromOthers(entry->path(), QString::fromStdString(entry->path().string()));
        else
            holdsOthers = true;
    }
    TFileState state{};
    if (error || (!holdsOthers && !TakeFromOthers(*folder)) || ::stat(folder->c_str(), &state) != 0)
        open.Unchanged.prepend(path);
    else if (holdsOthers && (state.st_mode & OthersBits) != 0)
        open.Shared << path;
    return open;
}

/// A file of the program's that is a link: the program's own where it leads, where that is the user's.
QStringList KeepLinkedFileToOwner(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {}; // Made where it leads, by the next save, for its owner only.
    const std::optional<std::filesystem::path> file = UsersTarget(path);
    return file && TakeFromOthers(*file) ? QStringList() : QStringList{path};
}

/// What the program makes in the data folder, as wildcards of the names: first what stands in the folder itself, then
/// each folder of its own, in the order of `TOwnFolder`. What a save leaves while it is unfinished begins with the name
/// of its file.
struct TOwnNames
{
    QString Folder;
    QStringList Files;
};
const QList<TOwnNames>& OwnNames()
{
    static const QList<TOwnNames> names = {
        {"",
         {"config.ini*", "server.ini*", "secret.key*", "vurremotedial.dat*", "component.dat*", "verinfo*", "vur.vdb*",
          "vur.old*", "instance.*", "open-to-others.lst*"}},
        {"backup",
         {"backup.vdb*", "backup2.vdb*", "backup.tmp*", "rotation.plan*", "rotation-not-followed*.plan", "unusable-*"}},
        // The picture cache spreads its files over a tree of folders named by one letter each, beside its index.
        {"cache", {"?", "cache.vdb*"}},
        {"stat", {"*.dat", "unpacking.*"}},
        // The browser's profile, and the attachments of mails.
        {"temp", {"browser", "mail"}},
        {"saved", {"[1-8].dat*"}},
    };
    return names;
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
    // The system tells why, such as a full disk or a file in the way of a folder above it.
    if (::mkdir(QFile::encodeName(User).constData(), S_IRWXU) != 0)
        return TError::OfSystem(User, errno);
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

TOpenToOthers TFolders::KeepToOwner() const
{
    // Only the first time is the umask the desktop's; later it is our own, unless somebody has set another meanwhile.
    if (const mode_t replaced = ::umask(OthersBits); replaced != OthersBits || ReplacedUmask < 0)
        ReplacedUmask = static_cast<int>(replaced);
    // Where the data folder is a link, it may lead to a folder that holds the dealer's other files too.
    TOpenToOthers open = QFileInfo(User).isSymLink() ? KeepLinkedFolderToOwner(User, {})
                                                     : TOpenToOthers{.Unchanged = KeepFolderToOwner(User)};
    if (open.Unchanged == QStringList{User})
        return open;
    // What the program's own files and folders in it lead to, as far as it is the program's.
    const QStringList folders = OwnFolders();
    for (const QFileInfo& entry :
         QDir(User).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!entry.isSymLink())
            continue;
        if (folders.contains(entry.fileName())) {
            const TOpenToOthers linked = KeepLinkedFolderToOwner(entry.filePath(), entry.fileName());
            open.Unchanged += linked.Unchanged;
            open.Shared += linked.Shared;
        } else if (IsOwnFile({}, entry.fileName()) && !entry.isDir()) {
            open.Unchanged += KeepLinkedFileToOwner(entry.filePath());
        }
    }
    return open;
}

TOpenToOthers TFolders::NotSaidBefore(const TOpenToOthers& open) const
{
    // A line a path, after the letter of its kind.
    const QString said = UserFile("open-to-others.lst");
    const QStringList before = QString::fromUtf8(ReadFile(said).ValueOr({})).split(u'\n', Qt::SkipEmptyParts);
    QStringList now;
    TOpenToOthers unsaid;
    for (const auto& [kind, paths, unsaidPaths] :
         {std::tuple(u'U', &open.Unchanged, &unsaid.Unchanged), std::tuple(u'S', &open.Shared, &unsaid.Shared)}) {
        for (const QString& path : *paths) {
            now << kind + path;
            if (!before.contains(now.last()))
                *unsaidPaths << path;
        }
    }
    if (now.isEmpty())
        QFile::remove(said);
    else if (now != before)
        std::ignore = WriteFile(said, now.join(u'\n').toUtf8());
    return unsaid;
}

QStringList TFolders::OwnFolders()
{
    QStringList folders;
    for (const TOwnNames& names : OwnNames().sliced(1))
        folders << names.Folder;
    return folders;
}

bool TFolders::IsOwnFile(const QString& folder, const QString& name)
{
    const auto names =
        std::ranges::find_if(OwnNames(), [&folder](const TOwnNames& entry) { return entry.Folder == folder; });
    return names != OwnNames().end() && QDir::match(names->Files, name);
}

QString TFolders::UserFolder(TOwnFolder folder) const
{
    const QString path = UserFile(OwnNames().at(static_cast<int>(folder) + 1).Folder);
    QDir().mkpath(path);
    return path;
}
