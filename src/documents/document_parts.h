#pragma once

#include "base/clock.h"
#include "platform/platform.h"
#include "settings/properties_handling.h"
#include "ui/translation.h"

/// What the windows of this folder work with. Each keeps a copy; what it refers to outlives them.
struct TDocumentParts
{
    const TTranslationHandling& Translation;
    TPropertiesHandling& Settings;
    IClock& Clock;
    IDesktop& Desktop;
    TFolders Folders;
};
