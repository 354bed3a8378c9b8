/*
 * Puts its own versions of several file functions in front of the C library's, so that tests can
 * watch, refuse or alter what the process does to files. Each version consults the shared state
 * below and then either fails with a fitting `errno` or calls the next definition. The guard
 * classes switch that state on when made and off when destroyed. Where a step is both watched and
 * refused, the watch sees it first.
 */
#include "file_steps.h"

#include "support/testing.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct TWatch
{
    std::vector<std::string> Fragments;
    std::function<void(TFileStep)> Watch;
};

TWatch Watched;
// Lets the file functions skip the lock and the path lookup while nobody watches.
std::atomic<bool> IsArmed = false;
// A limit on the size of files would be simpler, but it also hits the browser engine's shared memory.
std::atomic<bool> IsDiskFull = false;
std::atomic<TFullAt> FullAt = TFullAt::Write;
// Written before `IsDiskFull` is set, so a thread that sees the flag also sees the folder.
char FullFolder[PATH_MAX];
std::mutex Serial;
// Set while this thread runs the watch. A file step taken by the watch itself would otherwise lock
// `Serial` a second time and hang.
thread_local bool IsWatching = false;
std::atomic<bool> HasNoLinks = false;
char UnlinkedFolder[PATH_MAX];
std::atomic<bool> HasNoBirthTimes = false;

struct TFailing
{
    std::vector<std::string> Fragments;
    int Step = 0;
    int Taken = 0;
};
std::atomic<bool> IsFailing = false;
TFailing Failing;
std::mutex FailingSerial;

std::vector<std::string> Encoded(const QStringList& fragments)
{
    std::vector<std::string> encoded;
    for (const QString& fragment : fragments)
        encoded.push_back(QFile::encodeName(fragment).toStdString());
    return encoded;
}

bool Concerns(const std::vector<std::string>& fragments, std::string_view path)
{
    return std::ranges::any_of(
        fragments, [path](const std::string& fragment) { return path.find(fragment) != std::string_view::npos; });
}

/// Whether the step is the one that `TFailedStep` lets fail; `errno` says so then.
template <class... TPaths>
bool Fails(const TPaths&... paths)
{
    if (!IsFailing)
        return false;
    const std::lock_guard lock(FailingSerial);
    // The flag is read again because the guard may have gone while this thread waited for the
    // lock. A step counts once even if both its paths match, and with `Step` 2 the first match
    // passes, the second fails and the third passes again.
    if (!IsFailing || !(Concerns(Failing.Fragments, paths) || ...) || ++Failing.Taken != Failing.Step)
        return false;
    errno = EIO;
    return true;
}

std::string PathOf(int descriptor)
{
    char path[PATH_MAX] = {};
    // `readlink` adds no terminating zero, so the length it returns marks the end of the path.
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path, sizeof path - 1);
    return length > 0 ? std::string(path, length) : std::string();
}

/// Shows the step to the watch when one of the paths concerns it.
template <class... TPaths>
void See(TFileStep step, const TPaths&... paths)
{
    if (!IsArmed || IsWatching)
        return;
    // Held while the watch runs, so steps on several threads reach it one after the other.
    const std::lock_guard lock(Serial);
    if (!IsArmed || !(Concerns(Watched.Fragments, paths) || ...))
        return;
    IsWatching = true;
    Watched.Watch(step);
    IsWatching = false;
}

template <auto Function>
auto Real(const char* name)
{
    // `RTLD_NEXT` looks behind this definition; an ordinary lookup could find the function above
    // and call it without end.
    return reinterpret_cast<decltype(Function)>(dlsym(RTLD_NEXT, name));
}

/// Whether the full disk refuses this step on the file.
bool IsRefused(TFullAt step, const std::string& path)
{
    return IsDiskFull && FullAt == step && path.starts_with(FullFolder);
}

/// Shows a write to the watch, and takes it unless the disk is full there. The next definition may be the sanitizers'.
template <auto Function, class... TArguments>
ssize_t Write(const char* name, int descriptor, TArguments... arguments)
{
    static const auto real = Real<Function>(name);
    if (IsArmed || IsDiskFull) {
        // The call brings only a descriptor, so its path has to be looked up before fragments or
        // folders can be compared.
        const std::string path = PathOf(descriptor);
        See(TFileStep::Content, path);
        if (IsRefused(TFullAt::Write, path)) {
            errno = ENOSPC;
            return -1;
        }
    }
    return real(descriptor, arguments...);
}

} // namespace

// These stand before the C library's, for Qt, the standard library and SQLite.

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto real = Real<rename>("rename");
    See(TFileStep::Name, std::string_view(from), std::string_view(to));
    if (Fails(std::string_view(from), std::string_view(to)))
        return -1;
    // The old name is resolved because `FullFolder` is canonical, and a relative path or one
    // through a symbolic link would not match it. If it cannot be resolved, the real call reports
    // the error.
    if (char path[PATH_MAX]; IsDiskFull && realpath(from, path) && IsRefused(TFullAt::Rename, path)) {
        errno = ENOSPC;
        return -1;
    }
    return real(from, to);
}

extern "C" int link(const char* from, const char* to) noexcept
{
    static const auto real = Real<link>("link");
    See(TFileStep::Name, std::string_view(from), std::string_view(to));
    if (Fails(std::string_view(from), std::string_view(to)))
        return -1;
    if (char path[PATH_MAX]; HasNoLinks && realpath(from, path) && std::string_view(path).starts_with(UnlinkedFolder)) {
        errno = EPERM;
        return -1;
    }
    return real(from, to);
}

extern "C" int statx(int folder, const char* __restrict path, int flags, unsigned int mask,
                     struct statx* __restrict state) noexcept
{
    static const auto real = Real<statx>("statx");
    const int result = real(folder, path, flags, HasNoBirthTimes ? mask & ~STATX_BTIME : mask, state);
    if (result == 0 && HasNoBirthTimes) {
        // The system may fill in fields that were not asked for, so the answer is cleared as well
        // as the request.
        state->stx_mask &= ~STATX_BTIME;
        state->stx_btime = {};
    }
    return result;
}

extern "C" int unlink(const char* path) noexcept
{
    static const auto real = Real<unlink>("unlink");
    See(TFileStep::Name, std::string_view(path));
    if (Fails(std::string_view(path)))
        return -1;
    return real(path);
}

extern "C" ssize_t write(int descriptor, const void* bytes, size_t count)
{
    return Write<write>("write", descriptor, bytes, count);
}

extern "C" ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset)
{
    return Write<pwrite64>("pwrite64", descriptor, bytes, count, offset);
}

extern "C" int fdatasync(int descriptor)
{
    static const auto real = Real<fdatasync>("fdatasync");
    // Here the earlier writes have succeeded, and the lack of space comes out only now.
    if (IsDiskFull && IsRefused(TFullAt::Sync, PathOf(descriptor))) {
        errno = ENOSPC;
        return -1;
    }
    return real(descriptor);
}

TFileStepWatch::TFileStepWatch(const QStringList& fragments, std::function<void(TFileStep)> watch)
{
    const std::lock_guard lock(Serial);
    Watched.Fragments = Encoded(fragments);
    Watched.Watch = std::move(watch);
    IsArmed = true;
}

TFileStepWatch::~TFileStepWatch()
{
    // Waits for a watch that is running on another thread, so what it captured can go once this
    // returns. The watch must not destroy its own guard, as it runs under the same lock.
    const std::lock_guard lock(Serial);
    IsArmed = false;
    Watched = {};
}

bool CutOffAt(int step, std::optional<TFileStep> kind, const QStringList& fragments, const std::function<void()>& work,
              const std::function<bool()>& holds)
{
    constexpr int CutOff = 3;
    constexpr int Broken = 4;
    // The child works on a copy of the memory, so its watch and its counting leave the parent
    // untouched, while its changes to files remain for the parent to examine.
    const pid_t child = fork();
    if (child == 0) {
        int steps = 0;
        const TFileStepWatch watch(fragments, [&](TFileStep taken) {
            // Checked before steps of the other kind too, since the kind decides only what is
            // counted.
            if (holds && !holds())
                _exit(Broken);
            // `_exit` runs no destructors and flushes no buffers, so nothing gets tidied up, as
            // after a kill. With `step` 2, work of three steps ends here and gives true; work of
            // one step reaches the `_exit(0)` below and gives false.
            if ((!kind || taken == *kind) && ++steps == step)
                _exit(CutOff);
        });
        work();
        _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    // A child that dies by a signal fails this check too, and the answer is then false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != Broken) << "Broken before step " << step;
    return WIFEXITED(status) && WEXITSTATUS(status) == CutOff;
}

TFullDisk::TFullDisk(const QString& folder, TFullAt at)
{
    FullAt = at;
    // The final slash keeps a folder "ab" from matching "a". The folder has to exist, because the
    // canonical path of a missing one is empty and would leave just the slash.
    qstrncpy(FullFolder, QFile::encodeName(QDir(folder).canonicalPath() + u'/').constData(), sizeof FullFolder);
    IsDiskFull = true;
}

TFullDisk::~TFullDisk()
{
    IsDiskFull = false;
}

TFailedStep::TFailedStep(int step, const QStringList& fragments)
{
    const std::lock_guard lock(FailingSerial);
    // Leaves `Taken` at 0, so each guard counts from its own start.
    Failing = {.Fragments = Encoded(fragments), .Step = step};
    IsFailing = true;
}

TFailedStep::~TFailedStep()
{
    const std::lock_guard lock(FailingSerial);
    IsFailing = false;
    Failing = {};
}

bool TFailedStep::HasFailed() const
{
    const std::lock_guard lock(FailingSerial);
    // Counting goes on after the failure, so `Taken` may be larger than `Step` by now.
    return Failing.Taken >= Failing.Step;
}

TWithoutLinks::TWithoutLinks(const QString& folder)
{
    qstrncpy(UnlinkedFolder, QFile::encodeName(QDir(folder).canonicalPath() + u'/').constData(), sizeof UnlinkedFolder);
    HasNoLinks = true;
}

TWithoutLinks::~TWithoutLinks()
{
    HasNoLinks = false;
}

TWithoutBirthTimes::TWithoutBirthTimes()
{
    HasNoBirthTimes = true;
}

TWithoutBirthTimes::~TWithoutBirthTimes()
{
    HasNoBirthTimes = false;
}
