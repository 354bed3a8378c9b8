#pragma once

#include "base/clock.h"
#include "db/db_handling.h"
#include "lookup/geo_handling.h"
#include "net/server_handling.h"
#include "platform/platform.h"
#include "settings/properties_handling.h"
#include "settings/server_data.h"
#include "ui/translation.h"

/// What the start sequence has made by the time the login is accepted. All of it outlives the data module.
struct TRunParts
{
    TFolders Folders;
    TGeoHandling Geo;
    IPlatform& Platform;
    IClock& Clock;
    TPropertiesHandling& Settings;
    TServerDataHandling& ServerData;
    TTranslationHandling& Translation;
    TServerHandling& Account;
    TDBHandling& DB;

    const TProperties& Properties() const { return Settings.GetProperties(); }
    THTTPOptions Network() const { return HTTPOptions(Properties(), ServerData.GetServerData()); }
};
