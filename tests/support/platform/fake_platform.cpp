/*
 * Records what the program asks of the desktop, the sound player and the process table, for a test
 * to read back. While `Works` is off, the desktop's requests fail and leave the recorded state as
 * it was.
 */
#include "fake_platform.h"

#include <unistd.h>

TStatus TFakeDesktop::StartProgram(const QString& program, const QStringList& arguments)
{
    if (!Record(Programs, QStringList{program} + arguments))
        return TError{"Permission denied"};
    return {};
}

TStatus TFakeDesktop::SetAutostart(bool enabled)
{
    if (!Works)
        return TError{"no autostart folder"};
    Autostart = enabled;
    return {};
}

void TFakeSoundPlayer::Play(const QString& path)
{
    Played << path;
    IsPlaying = true;
}

bool TFakeProcessTable::LowerPriority(qint64 id)
{
    Lowered << id;
    return true;
}

bool TFakePlatform::IsElevated() const
{
    // Zero is the effective user id of root.
    return geteuid() == 0;
}

TFolders FoldersIn(const TTempFolder& userFolder)
{
    TFolders folders = TFolders::OfThisRun();
    folders.User = userFolder.Path();
    return folders;
}
