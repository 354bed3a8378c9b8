#include "platform.h"

#include "base/text.h"

#include <QFileInfo>

bool IDesktop::OpenWebAddress(const QString& address)
{
    return IsWebAddress(address) && OpenLink(address) == TStart::Started;
}

bool IDesktop::StartRemoteDesktop(const TFolders& folders)
{
    const QString tool = folders.ProgramFile("remote-support");
    return QFileInfo(tool).isExecutable() && StartProgram(tool, {});
}
