#pragma once

#include "support/temp_folder.h"
#include "ui/browser/browser_engine.h"

#include <unistd.h>

/// Settings for a real browser engine that keeps its files in the test's folder. Its users link `ui_browser`.
inline TBrowserSettings TestBrowserSettings(const TTempFolder& folder)
{
    return {.Folder = folder.Path("browser"), .IsElevated = geteuid() == 0};
}
