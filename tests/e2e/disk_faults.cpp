#include "disk_faults.h"

#include "support/testing.h"

#include <QDirIterator>

#include <dlfcn.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>

namespace {

// A limit on the size of files would be simpler, but it also hits the browser engine's shared memory.
std::atomic<bool> IsDiskFull = false;
char FullFolder[PATH_MAX];

bool LacksSpace(int descriptor)
{
    if (!IsDiskFull)
        return false;
    char path[PATH_MAX] = {};
    return readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path, sizeof path - 1) > 0 &&
           std::string_view(path).starts_with(FullFolder);
}

template <auto Function, class... TArguments>
ssize_t WriteIfThereIsSpace(const char* name, int descriptor, TArguments... arguments)
{
    static const auto real = reinterpret_cast<decltype(Function)>(dlsym(RTLD_NEXT, name));
    if (!LacksSpace(descriptor))
        return real(descriptor, arguments...);
    errno = ENOSPC;
    return -1;
}

void ObeyPermissions()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3] = {};
    ASSERT_EQ(syscall(SYS_capget, &header, rights), 0);
    rights[0].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    rights[0].permitted &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    ASSERT_EQ(syscall(SYS_capset, &header, rights), 0);
}

void SetFolderPermissions(const QString& folder, QFile::Permissions permissions)
{
    EXPECT_TRUE(QFile::setPermissions(folder, permissions));
    for (QDirIterator below(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); below.hasNext();)
        QFile::setPermissions(below.next(), permissions);
}

} // namespace

// These two stand before the C library's, for Qt and for SQLite.

extern "C" ssize_t write(int descriptor, const void* bytes, size_t count)
{
    return WriteIfThereIsSpace<write>("write", descriptor, bytes, count);
}

extern "C" ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset)
{
    return WriteIfThereIsSpace<pwrite64>("pwrite64", descriptor, bytes, count, offset);
}

TFullDisk::TFullDisk(const QString& folder)
{
    qstrncpy(FullFolder, QFile::encodeName(QDir(folder).canonicalPath() + u'/').constData(), sizeof FullFolder);
    IsDiskFull = true;
}

TFullDisk::~TFullDisk()
{
    IsDiskFull = false;
}

TReadOnlyFolder::TReadOnlyFolder(QString folder) : fFolder(std::move(folder))
{
    ObeyPermissions();
    SetFolderPermissions(fFolder, QFile::ReadOwner | QFile::ExeOwner);
}

TReadOnlyFolder::~TReadOnlyFolder()
{
    SetFolderPermissions(fFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TReadOnlyFile::TReadOnlyFile(QString file) : fFile(std::move(file))
{
    ObeyPermissions();
    EXPECT_TRUE(QFile::setPermissions(fFile, QFile::ReadOwner));
}

TReadOnlyFile::~TReadOnlyFile()
{
    QFile::setPermissions(fFile, QFile::ReadOwner | QFile::WriteOwner);
}
