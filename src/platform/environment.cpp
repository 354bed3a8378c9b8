#include "environment.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

extern char** environ;

namespace {

/// What the program's own start announced to the desktop, which the program takes up itself and which would only make
/// the desktop wait for a second start of it in whatever it starts.
constexpr std::array LaunchTokens = {"DESKTOP_STARTUP_ID=", "XDG_ACTIVATION_TOKEN="};

/// The environment as the desktop gave it to the program. Like the environment itself, it belongs to the process.
struct TDesktopEnvironment
{
    std::mutex Guard;
    std::optional<QByteArrayList> Entries;
};

TDesktopEnvironment& Desktop()
{
    static TDesktopEnvironment desktop;
    return desktop;
}

void KeepLocked(TDesktopEnvironment& desktop)
{
    if (desktop.Entries)
        return;
    QByteArrayList& entries = desktop.Entries.emplace();
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const QByteArray variable(*entry);
        if (std::ranges::none_of(LaunchTokens, [&](const char* token) { return variable.startsWith(token); }))
            entries << variable;
    }
}

} // namespace

void KeepDesktopEnvironment()
{
    TDesktopEnvironment& desktop = Desktop();
    const std::scoped_lock lock(desktop.Guard);
    KeepLocked(desktop);
}

void SetOwnEnvironmentVariable(const char* name, const QByteArray& value)
{
    TDesktopEnvironment& desktop = Desktop();
    const std::scoped_lock lock(desktop.Guard);
    KeepLocked(desktop);
    qputenv(name, value);
}

QByteArrayList DesktopEnvironment()
{
    TDesktopEnvironment& desktop = Desktop();
    const std::scoped_lock lock(desktop.Guard);
    KeepLocked(desktop);
    return *desktop.Entries;
}
