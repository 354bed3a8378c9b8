#include "folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

TFolders TFolders::OfThisRun()
{
    const QString usual = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vurplus";
    const QString chosen = qEnvironmentVariable("VUR_DATA_FOLDER");
    return {QCoreApplication::applicationDirPath(), chosen.isEmpty() ? usual : QDir(chosen).absolutePath()};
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
