#include "process_table.h"

#include "base/files.h"

#include <QDir>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int BelowNormalNice = 5;
constexpr int HighNice = -5;

qint64 ParentOf(qint64 id)
{
    // The line reads "id (name) state parent ...", and the name may hold anything.
    const QByteArray status = ReadFile(QString("/proc/%1/stat").arg(id)).ValueOr({});
    return status.mid(status.lastIndexOf(')')).split(' ').value(2).toLongLong();
}

bool IsOurs(qint64 id)
{
    while (id > 1 && id != getpid())
        id = ParentOf(id);
    return id == getpid();
}

} // namespace

QList<TProcessInfo> TLinuxProcessTable::OtherProcesses() const
{
    QList<TProcessInfo> processes;
    for (const QFileInfo& folder : QDir("/proc").entryInfoList({"[1-9]*"}, QDir::Dirs)) {
        const qint64 id = folder.fileName().toLongLong();
        const QString program = QFile::symLinkTarget(folder.filePath() + "/exe");
        if (folder.ownerId() == geteuid() && !program.isEmpty() && !IsOurs(id))
            processes.append({id, QFileInfo(program).fileName(), getpriority(PRIO_PROCESS, id) > 0});
    }
    return processes;
}

bool TLinuxProcessTable::LowerPriority(qint64 id)
{
    return setpriority(PRIO_PROCESS, id, BelowNormalNice) == 0;
}

bool TLinuxProcessTable::RaiseOwnPriority()
{
    return setpriority(PRIO_PROCESS, 0, HighNice) == 0;
}
