#include "platform/file_identity.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

TFileIdentity TFileIdentity::Of(const QString& path)
{
    struct statx state
    {
    };
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW,
                STATX_TYPE | STATX_INO | STATX_BTIME, &state) != 0)
        return {};
    const qint64 made = (state.stx_mask & STATX_BTIME) != 0
                            ? qint64(state.stx_btime.tv_sec) * 1'000'000'000 + state.stx_btime.tv_nsec
                            : 0;
    return {S_ISREG(state.stx_mode) ? TKind::Regular : TKind::Other, makedev(state.stx_dev_major, state.stx_dev_minor),
            quint64(state.stx_ino), made};
}
