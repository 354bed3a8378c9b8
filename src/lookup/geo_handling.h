#pragma once

#include "base/result.h"

#include <QHash>

#include <optional>

/// A point on the earth in degrees. 0, 0 stands for an unknown one.
struct TGeoPosition
{
    double Lat = 0;
    double Lon = 0;
};

/// The great-circle distance in whole kilometres. It takes 0, 0 at its word; 0 for a position that is no number.
int GreatCircleDistance(TGeoPosition from, TGeoPosition to);

/// The positions of the German and Austrian postal codes. Immutable and cheap to copy; for any thread.
class TGeoHandling
{
public:
    /// Reads all of data/geo.vdb, which takes some milliseconds: open it once and hand it round.
    static TResult<TGeoHandling> Open(const QString& programFolder);

    /// The position of a code, given as its bare digits.
    std::optional<TGeoPosition> GetLatLonFromPLZ(const QString& postalCode) const;

    /// `GreatCircleDistance`, but 0 when either latitude is unknown.
    static int GetDistance(TGeoPosition from, TGeoPosition to);

private:
    TGeoHandling() = default;

    QHash<QString, TGeoPosition> fPositions;
};
