/*
 * Spawns a program with a pipe on its standard output and hands that output over line by line. The
 * constructor either leaves a running child with our read end open, or throws. ReadLine waits on
 * the pipe up to a deadline and keeps what it read beyond the line in a buffer. Kill ends and
 * reaps the child; the destructor relies on it before it closes the pipe.
 */
#include "child_process.h"

#include <QDeadlineTimer>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

std::runtime_error Failure(const QString& what, int error)
{
    return std::runtime_error(QString("%1: %2").arg(what, QString::fromLocal8Bit(strerror(error))).toStdString());
}

} // namespace

TChildProcess::TChildProcess(const QString& program, const QStringList& arguments)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        throw Failure(program, errno);
    fOutput = pipe[0];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Both pipe ends close on exec; the copy made here does not, so it is the child's only hold on
    // the pipe.
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);

    std::vector<QByteArray> texts{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    // These pointers lead into `texts`, which must not grow or go away before the spawn.
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    const int error = posix_spawn(&fPid, argv[0], &actions, nullptr, argv.data(), environ);
    // Our write end has to go as well: while it is open, reading would never meet the end of the
    // output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    // The destructor does not run after a throwing constructor, so the read end is closed here.
    if (error != 0) {
        ::close(fOutput);
        throw Failure(program, error);
    }
}

TChildProcess::~TChildProcess()
{
    Kill();
    ::close(fOutput);
}

QString TChildProcess::ReadLine(std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    while (!fRead.contains('\n')) {
        pollfd ready{.fd = fOutput, .events = POLLIN, .revents = 0};
        const int waited = ::poll(&ready, 1, static_cast<int>(deadline.remainingTime()));
        if (waited < 0 && errno == EINTR)
            continue;
        if (waited <= 0)
            throw std::runtime_error("No line came in time");
        char buffer[4096];
        const ssize_t count = ::read(fOutput, buffer, sizeof buffer);
        if (count <= 0)
            throw std::runtime_error("The output ended before a line");
        // One read may bring several lines; the surplus answers the next calls without polling.
        fRead.append(buffer, count);
    }
    const qsizetype end = fRead.indexOf('\n');
    const QString line = QString::fromLocal8Bit(fRead.left(end));
    fRead.remove(0, end + 1);
    return line;
}

void TChildProcess::Kill()
{
    if (fPid <= 0)
        return;
    ::kill(fPid, SIGKILL);
    while (::waitpid(fPid, nullptr, 0) < 0 && errno == EINTR) {
    }
    // Zero makes a second call harmless, as the system may have given the reaped number to another
    // process.
    fPid = 0;
}
