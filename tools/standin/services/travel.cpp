/*
 * Serves fixed pages for a map and a rail timetable, with the places of the query put into the
 * title. The constructor registers the routes, and their handlers keep no state: they fill the
 * HTML templates and wrap them in the common frame. The search form leads from the first rail page
 * to the result page.
 */
#include "site.h"

namespace {

// %1 stands twice and both are filled with the title. The percent sign in "100%;" is left alone,
// as no digit follows it.
const QString Frame = R"(<!DOCTYPE html><html lang="de"><meta charset="utf-8"><title>%1</title>
<style>
:root { color-scheme: light dark; font: 15px/1.5 "Liberation Sans", sans-serif; }
body { margin: 1.5em 2em; } h1 { font-size: 1.4em; } td, th { padding: .3em 2em .3em 0; text-align: left; }
svg { width: 100%; height: 280px; background: #e6ecdd; } input, button { font: inherit; margin: 0 1em 0 .3em; }
</style>
<h1>%1</h1>%2<p><small>Diese Seite kommt vom Stand-in. Karte und Zeiten sind erfunden.</small></p></html>)";

// SVG paints in document order, so a route put in at %1 lies over the roads and under the red
// marker.
const QString Map = R"(<svg viewBox="0 0 800 280" preserveAspectRatio="xMidYMid slice" fill="none">
<path d="M0 220C200 140 330 300 520 190S720 60 800 90" stroke="#a9cdea" stroke-width="16"/>
<path d="M0 70L800 240M150 0L260 280M620 0L540 280" stroke="#fff" stroke-width="7"/>%1
<circle cx="560" cy="140" r="11" fill="#d33"/></svg>)";

const QString Route = R"(<path d="M190 110C320 40 420 200 560 140" stroke="#26d" stroke-width="5"/>
<circle cx="190" cy="110" r="9" fill="#26d"/>)";

// The action is relative: from the page "dn" it leads to "result" in the same folder, which is the
// other rail route.
const QString RailForm = R"(<form name="formular" action="result">
<label>Von<input id="locS0" name="S"></label><label>Nach<input id="locZ0" name="Z"></label><button>Suchen</button></form>)";

const QString Trains = R"(<table><tr><th>Ab<th>An<th>Umstiege
<tr><td>08:12<td>10:47<td>1<tr><td>09:12<td>11:35<td>0<tr><td>10:28<td>13:04<td>2</table>)";

/// A place or town of the query, in which "+" is a blank, as HTML.
QString Place(const TRequest& request, const QString& key)
{
    return request.Query.value(key).replace(u'+', u' ').toHtmlEscaped();
}

TAnswer TravelPage(const QString& title, const QString& content)
{
    // Both texts go in with one call, so a "%2" typed into a place name is not taken for the
    // placeholder.
    return {.Body = Frame.arg(title, content).toUtf8(), .ContentType = "text/html"};
}

/// The map service and the rail operator's timetable.
class TTravelService
{
public:
    explicit TTravelService(TSite& site)
    {
        site.Get(site.PathOf("mapservice") + "/maps", [](const TRequest& request) {
            if (!request.Query.contains("daddr"))
                return TravelPage(Place(request, "saddr"), Map.arg(""));
            return TravelPage(Place(request, "saddr") + " → " + Place(request, "daddr"), Map.arg(Route));
        });
        const QString timetable = site.PathOf("railservice") + "/bin/query.exe/";
        site.Get(timetable + "dn", [](const TRequest&) { return TravelPage("Verbindungsauskunft", RailForm); });
        site.Get(timetable + "result", [](const TRequest& request) {
            return TravelPage(Place(request, "S") + " → " + Place(request, "Z"), Trains);
        });
    }
};

const bool Registered = TSite::Register<TTravelService>();

} // namespace
