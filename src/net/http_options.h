#pragma once

#include "settings/properties.h"
#include "settings/server_data.h"

/// What the settings say about reaching the network. A plain value, for workers to carry.
struct THTTPOptions
{
    TVURProxySetting Proxy;
    /// Certificates to trust beside the system's; may be empty.
    QString CAFile;
    /// Without it, IPv6 is used only for a host that has no other address.
    bool UseIPv6 = false;

    bool operator==(const THTTPOptions&) const = default;
};

inline THTTPOptions HTTPOptions(const TProperties& properties, const TServerData& serverData)
{
    return {properties.GetProxySettings(), serverData.CAFile, properties.EnableIPv6};
}
