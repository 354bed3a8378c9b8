#pragma once

#include "lookup/geo_handling.h"
#include "settings/properties.h"

/// Why settings cannot be saved. Both are keys of section [frmproperties].
struct TSettingFault
{
    const char* Field;
    const char* Reason;
};

/// The first fault, in the order of the dialog's pages. A field that is switched off has none.
std::optional<TSettingFault> CheckSettings(const TProperties& settings, const TGeoHandling& geo);
