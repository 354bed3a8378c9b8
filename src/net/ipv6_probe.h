#pragma once

#include "base/clock.h"
#include "net/http_options.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>

/// Finds out whether this computer reaches the internet over IPv6. Worker threads share one.
class TIPv6Probe
{
public:
    /// `host` is host[:port]; the port is 80 unless it is given.
    TIPv6Probe(const IClock& clock, QString host);

    /// Blocks for up to 1.5 seconds, at most once in ten minutes.
    bool HasIPv6(const std::stop_token& stop);

    /// The options, with IPv6 only if they ask for it and it works.
    THTTPOptions Confirm(THTTPOptions options, const std::stop_token& stop);

private:
    const IClock& fClock;
    const QString fHost;

    std::mutex fMutex;
    std::condition_variable_any fProbeEnded;
    bool fIsProbing = false;
    bool fHasIPv6 = false;
    std::optional<std::chrono::milliseconds> fLastCheck;
};
