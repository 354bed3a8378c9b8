#pragma once

#include <QStringList>

#include <sys/types.h>

#include <chrono>

/// A program that runs beside the tests until this object ends it, with its error output on ours. Lives on any one
/// thread.
///
/// It is spawned rather than started through QProcess, whose child shares the parent's memory until it executes the
/// program. The thread sanitizer's bookkeeping of such a child leaves the starting thread blind to its own locks, so
/// every later hand-over from that thread would be reported as a race.
class TChildProcess
{
public:
    /// Throws when the program cannot be started.
    TChildProcess(const QString& program, const QStringList& arguments);
    ~TChildProcess();

    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    /// The next line of its output, without the line end. Throws when none comes within `limit`.
    QString ReadLine(std::chrono::milliseconds limit);

    /// Kills it and waits for its end. Does nothing when it has already ended.
    void Kill();

private:
    pid_t fPid = 0;
    /// Our end of its output, kept open while it runs so that its writes never fail.
    int fOutput = -1;
    QByteArray fRead;
};
