#pragma once

#include "base/clock.h"
#include "platform/platform.h"
#include "settings/properties_handling.h"
#include "settings/server_data.h"
#include "ui/translation.h"

/// What dialling and its dialogs work with. All of it outlives them.
struct TTelephonyParts
{
    IPlatform& Platform;
    IClock& Clock;
    TPropertiesHandling& Settings;
    const TServerDataHandling& ServerData;
    const TTranslationHandling& Translation;
};
