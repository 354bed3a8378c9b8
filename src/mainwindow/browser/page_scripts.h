#pragma once

#include "settings/properties.h"
#include "settings/server_data.h"

bool UsesPictureViewer(const TProperties& properties);

/// The scripts that fit a marketplace's page to a pane, and let it hand numbers and pictures to the program. They run
/// in the program's own world.
QStringList PageScripts(const QString& address, int paneWidth, const TServerData& servers,
                        const TProperties& properties);
