#include "environment.h"

#include <QHash>

#include <mutex>
#include <optional>

extern char** environ;

namespace {

/// The desktop's values of the variables that the program set for itself, none for one that it did not give. Like
/// the environment itself, they belong to the process.
struct TDesktopValues
{
    std::mutex Guard;
    QHash<QByteArray, std::optional<QByteArray>> Values;
};

TDesktopValues& DesktopValues()
{
    static TDesktopValues values;
    return values;
}

} // namespace

void SetOwnEnvironmentVariable(const char* name, const QByteArray& value)
{
    TDesktopValues& desktop = DesktopValues();
    const std::scoped_lock lock(desktop.Guard);
    if (!desktop.Values.contains(name))
        desktop.Values.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    qputenv(name, value);
}

QByteArrayList DesktopEnvironment()
{
    TDesktopValues& desktop = DesktopValues();
    const std::scoped_lock lock(desktop.Guard);
    QByteArrayList entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const QByteArray variable(*entry);
        if (!desktop.Values.contains(variable.left(variable.indexOf('='))))
            entries << variable;
    }
    for (const auto& [name, value] : desktop.Values.asKeyValueRange()) {
        if (value)
            entries << name + '=' + *value;
    }
    return entries;
}
