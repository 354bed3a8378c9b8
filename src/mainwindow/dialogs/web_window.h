#pragma once

#include <QDialog>

class TDUVUzozivr;
struct TWindowParts;

struct TLocationEntry
{
    QString PLZ;
    QString City;
    double Lat = 0;
    double Lon = 0;
};

// The addresses on the map service. A place without a postal code is named by its position, except where a route
// ends: the seller's place is always named by postal code and town.
QString LocationAddress(const QString& service, const TLocationEntry& place);
QString RouteAddress(const QString& service, const TLocationEntry& from, const TLocationEntry& to);

/// A page of the map service or the rail operator under a small toolbar. It opens without blocking and deletes itself
/// once closed; when server.ini lacks the service, a message says so in its place.
class TWebWindow final : public QDialog
{
    Q_OBJECT

public:
    static void ShowLocation(const TWindowParts& parts, const TLocationEntry& place);
    static void ShowRoute(const TWindowParts& parts, const TLocationEntry& from, const TLocationEntry& to);
    /// Fills the timetable's form in, and sends it off if both towns are known.
    static void ShowRailInfo(const TWindowParts& parts, const QString& cityFrom, const QString& cityTo);

private:
    TWebWindow(const TWindowParts& parts, const char* caption, const QString& address);

    TDUVUzozivr* const fBrowser;
};
