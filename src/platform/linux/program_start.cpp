#include "program_start.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

extern char** environ;

namespace {

/// Writes what failed to the pipe and ends the child; only calls that a child of a process with threads may make.
[[noreturn]] void ReportFailure(int pipe, int error)
{
    while (::write(pipe, &error, sizeof error) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

} // namespace

TStart StartDetached(const QString& path, const QStringList& arguments, mode_t mask)
{
    // Everything the children need is made before the fork: a child of a process with threads may not allocate.
    std::vector<QByteArray> words{QFile::encodeName(path)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The pipe closes by itself when the program is running; before that, a failed start writes its errno into it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return TStart::Refused;
    // No handler of ours runs in a child: it would act for the program from a copy of it.
    sigset_t all;
    sigset_t before;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // In a session of its own, and a child of nobody in the program, so that it goes on when the program ends.
        ::setsid();
        const pid_t program = ::fork();
        if (program < 0)
            ReportFailure(report[1], errno);
        if (program > 0)
            ::_exit(0);
        ::umask(mask);
        // Our process may ignore broken pipes, as the browser engine has it do; the program gets the default.
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &byDefault, nullptr);
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        // Never through a shell: a file that the system cannot run is not read as a script.
        ::execve(argv[0], argv.data(), environ);
        ReportFailure(report[1], errno);
    }
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::close(report[1]);

    int error = forkError;
    ssize_t got = 0;
    if (child > 0) {
        while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(report[0]);
    if (child > 0 && got == 0)
        return TStart::Started;
    return error == E2BIG ? TStart::TooLong : TStart::Refused;
}
