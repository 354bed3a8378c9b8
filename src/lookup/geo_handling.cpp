#include "geo_handling.h"

#include "base/numbers.h"
#include "lookup/lookup_file.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

int GreatCircleDistance(TGeoPosition from, TGeoPosition to)
{
    constexpr double EarthRadiusKm = 6380;
    const double latFrom = qDegreesToRadians(from.Lat);
    const double latTo = qDegreesToRadians(to.Lat);
    const double cosine = std::sin(latFrom) * std::sin(latTo) +
                          std::cos(latFrom) * std::cos(latTo) * std::cos(qDegreesToRadians(to.Lon - from.Lon));
    // Rounding can carry the cosine just past its range.
    return static_cast<int>(RoundHalfEven(std::acos(std::clamp(cosine, -1.0, 1.0)) * EarthRadiusKm));
}

TResult<TGeoHandling> TGeoHandling::Open(const QString& programFolder)
{
    TGeoHandling geo;
    TLookupFile file(programFolder, "geo.vdb");
    file.Read("geodata", "postalcode, lat, lon", [&](const TResultSet& row) {
        geo.fPositions.insert(row.FieldAsString(0), {row.FieldAsDouble(1), row.FieldAsDouble(2)});
    });
    return file.Finish(std::move(geo));
}

std::optional<TGeoPosition> TGeoHandling::GetLatLonFromPLZ(const QString& postalCode) const
{
    const auto found = fPositions.find(postalCode);
    return found == fPositions.end() ? std::nullopt : std::optional(*found);
}

int TGeoHandling::GetDistance(TGeoPosition from, TGeoPosition to)
{
    return from.Lat == 0 || to.Lat == 0 ? 0 : GreatCircleDistance(from, to);
}
