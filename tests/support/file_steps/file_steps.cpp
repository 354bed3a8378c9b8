#include "file_steps.h"

#include <QFile>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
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
std::atomic<bool> IsArmed = false;
std::mutex Serial;
thread_local bool IsWatching = false;

std::string PathOf(int descriptor)
{
    char path[PATH_MAX] = {};
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path, sizeof path - 1);
    return length > 0 ? std::string(path, length) : std::string();
}

/// Shows the step to the watch when one of the paths concerns it.
template <class... TPaths>
void See(TFileStep step, const TPaths&... paths)
{
    if (!IsArmed || IsWatching)
        return;
    const std::lock_guard lock(Serial);
    const auto concerns = [](std::string_view path) {
        return std::ranges::any_of(Watched.Fragments, [path](const std::string& fragment) {
            return path.find(fragment) != std::string_view::npos;
        });
    };
    if (!IsArmed || !(concerns(paths) || ...))
        return;
    IsWatching = true;
    Watched.Watch(step);
    IsWatching = false;
}

template <auto Function>
auto Real(const char* name)
{
    return reinterpret_cast<decltype(Function)>(dlsym(RTLD_NEXT, name));
}

} // namespace

// These stand before the C library's, for Qt, the standard library and SQLite.

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto real = Real<rename>("rename");
    See(TFileStep::Name, std::string_view(from), std::string_view(to));
    return real(from, to);
}

extern "C" int link(const char* from, const char* to) noexcept
{
    static const auto real = Real<link>("link");
    See(TFileStep::Name, std::string_view(from), std::string_view(to));
    return real(from, to);
}

extern "C" int unlink(const char* path) noexcept
{
    static const auto real = Real<unlink>("unlink");
    See(TFileStep::Name, std::string_view(path));
    return real(path);
}

extern "C" ssize_t write(int descriptor, const void* bytes, size_t count)
{
    static const auto real = Real<write>("write");
    if (IsArmed)
        See(TFileStep::Content, PathOf(descriptor));
    return real(descriptor, bytes, count);
}

extern "C" ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset)
{
    static const auto real = Real<pwrite64>("pwrite64");
    if (IsArmed)
        See(TFileStep::Content, PathOf(descriptor));
    return real(descriptor, bytes, count, offset);
}

TFileStepWatch::TFileStepWatch(const QStringList& fragments, std::function<void(TFileStep)> watch)
{
    const std::lock_guard lock(Serial);
    Watched.Fragments.clear();
    for (const QString& fragment : fragments)
        Watched.Fragments.push_back(QFile::encodeName(fragment).toStdString());
    Watched.Watch = std::move(watch);
    IsArmed = true;
}

TFileStepWatch::~TFileStepWatch()
{
    const std::lock_guard lock(Serial);
    IsArmed = false;
    Watched = {};
}
