#include "program_start.h"

#include "platform/environment.h"

#include <QFile>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

/// Writes what failed to the pipe and ends the child; only calls that a child of a process with threads may make.
[[noreturn]] void ReportFailure(int pipe, int error)
{
    while (::write(pipe, &error, sizeof error) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

/// Has every descriptor past the standard three close when the program runs. The browser engine, among others, keeps
/// files and sockets to its own processes open without that mark, and the program would hold them on as its own.
void CloseOursOnExec(rlim_t limit)
{
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    // Older systems know no such call.
    for (rlim_t descriptor = 3; descriptor < limit; ++descriptor)
        ::fcntl(static_cast<int>(descriptor), F_SETFD, FD_CLOEXEC);
}

/// Gives back the default for every signal that a handler of ours catches, before the child lets any arrive: until the
/// exec such a handler would act for the program from a copy of it. Our process may also ignore broken pipes, as the
/// browser engine has it do; the program gets the default for those too.
void RestoreDefaultSignals()
{
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current = {};
        if (::sigaction(signal, nullptr, &current) != 0)
            continue;
        const bool isOurs = current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
        if (isOurs || signal == SIGPIPE)
            ::sigaction(signal, &byDefault, nullptr);
    }
}

} // namespace

int StartDetached(const QString& path, const QStringList& arguments, mode_t mask)
{
    // Everything the children need is made before the fork: a child of a process with threads may not allocate.
    std::vector<QByteArray> words{QFile::encodeName(path)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // Without the switches that the program set for itself, such as the browser engine's.
    QByteArrayList environment = DesktopEnvironment();
    std::vector<char*> envp;
    for (QByteArray& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    // The pipe closes by itself when the program is running; before that, a failed start writes its errno into it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return errno;
    rlimit descriptors{};
    const rlim_t limit = ::getrlimit(RLIMIT_NOFILE, &descriptors) == 0 ? descriptors.rlim_cur : 1024;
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
        RestoreDefaultSignals();
        CloseOursOnExec(limit);
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        // Never through a shell: a file that the system cannot run is not read as a script.
        ::execve(argv[0], argv.data(), envp.data());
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
        return 0;
    // A report that could not be read says no more than that the program did not start.
    return error != 0 ? error : ECHILD;
}
