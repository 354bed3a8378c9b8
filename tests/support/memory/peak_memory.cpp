#include "peak_memory.h"

#include <QFile>
#include <QRegularExpression>

namespace {

constexpr double KBInMB = 1024;

/// A line of the kernel's status of this process, such as "VmRSS", in MiB.
double StatusMB(const char* key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line(QString(R"(^%1:\s+(\d+) kB$)").arg(key), QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(status.readAll())).captured(1).toDouble() / KBInMB;
}

} // namespace

TPeakMemory::TPeakMemory()
{
    // Writing 5 sets the peak back to the resident memory of the moment.
    QFile peak("/proc/self/clear_refs");
    fIsMeasuring = peak.open(QIODevice::WriteOnly) && peak.write("5") == 1;
    fStartMB = StatusMB("VmRSS");
}

double TPeakMemory::PeakMB() const
{
    return StatusMB("VmHWM");
}
