#include "plugin_handling.h"

#include "platform/log.h"

#include <QDirIterator>
#include <QLibrary>

namespace {

/// A plug-in's failure is its own: the offer still has to reach the dealer.
template <class TCall>
void CallGuarded(TCall call)
{
    try {
        call();
    } catch (...) {
        qCWarning(LogPlatform) << "A plug-in threw an exception";
    }
}

} // namespace

void TVURPluginHandling::LoadPluginsFromDirectoy(const QString& directory, bool withSubDirs)
{
    QStringList paths;
    QDirIterator files(directory, QDir::Files,
                       withSubDirs ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (files.hasNext()) {
        if (const QString path = files.next(); QLibrary::isLibrary(path))
            paths << path;
    }
    paths.sort();

    for (const QString& path : paths) {
        QLibrary library(path);
        IVURPlugin* plugin = nullptr;
        if (const auto initPlugin = reinterpret_cast<IVURPlugin* (*)()>(library.resolve("InitPlugin")))
            CallGuarded([&] { plugin = initPlugin(); });
        if (plugin)
            fPlugins << plugin;
        else
            qCWarning(LogPlatform) << path << "is no plug-in:" << library.errorString();
    }
}

void TVURPluginHandling::ExecuteAllPlugins(const IVURItem& item) const
{
    for (IVURPlugin* plugin : fPlugins)
        CallGuarded([&] { plugin->OnNewItem(item); });
}
