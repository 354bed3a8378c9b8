#pragma once

#include "platform/plugin_api.h"

#include <QList>
#include <QString>

/// The loaded plug-ins, which stay loaded until the program ends. Lives on the UI thread.
class TVURPluginHandling
{
public:
    /// Loads the shared objects of a folder in the order of their names, skipping whatever is no plug-in.
    void LoadPluginsFromDirectoy(const QString& directory, bool withSubDirs);

    const QList<IVURPlugin*>& Plugins() const { return fPlugins; }
    qsizetype GetLoadedCount() const { return fPlugins.size(); }

    void ExecuteAllPlugins(const IVURItem& item) const;

private:
    QList<IVURPlugin*> fPlugins;
};
