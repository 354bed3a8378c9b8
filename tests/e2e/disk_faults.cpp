/*
 * Takes away write permission on construction and gives it back on destruction. Root would ignore
 * such permissions, so the thread first drops the capability that lets it, and does not get it
 * back afterwards.
 */
#include "disk_faults.h"

#include "support/testing.h"

#include <QDirIterator>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

void ObeyPermissions()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3] = {};
    ASSERT_EQ(syscall(SYS_capget, &header, rights), 0);
    // Cleared in both sets, as a right still permitted could be made effective again. The other
    // rights stay as they were read.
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

TReadOnlyFolder::TReadOnlyFolder(QString folder) : fFolder(std::move(folder))
{
    ObeyPermissions();
    // The execute bit stays, or nothing inside could be reached.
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
