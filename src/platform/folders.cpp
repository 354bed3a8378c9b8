#include "folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

TFolders TFolders::OfThisRun()
{
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vurplus"};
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

QString TFolders::UserFolder(const QString& name) const
{
    QDir().mkpath(UserFile(name));
    return UserFile(name);
}
