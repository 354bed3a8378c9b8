#pragma once

#include "lookup/geo_handling.h"
#include "telephony/telephony_parts.h"

class TDMMain;

/// What the settings dialog works with. All of it outlives the dialog.
struct TSettingsParts : TTelephonyParts
{
    const TGeoHandling& Geo;
    /// Null at the login, when nothing runs yet.
    TDMMain* DM = nullptr;
};
