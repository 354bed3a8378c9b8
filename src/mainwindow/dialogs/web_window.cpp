/*
 * Opens web pages for places, routes and rail connections in a small browser window. The static
 * methods first check that the service has an address, then build the page address and create the
 * window, whose constructor loads the page and opens itself. For the timetable the towns are not
 * part of the address: scripts write them into the loaded form after a pause.
 */
#include "web_window.h"

#include "base/json.h"
#include "mainwindow/window_parts.h"
#include "ui/browser/browser_pane.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"

#include <QScreen>
#include <QToolBar>

namespace {

constexpr QSize WebWindowSize(864, 537);
// Number formatting would otherwise stop at six significant digits and turn 48.137154 into
// 48.1372, which moves the place.
constexpr int DegreeDigits = 15;
/// Time for the timetable's own scripts to set its form up.
constexpr auto FormPause = 200ms;

// Percent encoding yields plain ASCII, so the Latin-1 conversion loses nothing: "ü" becomes
// "%C3%BC". A plus sign in the text is encoded too and cannot be mistaken for the one that joins
// postal code and town.
QString Encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString PostalPlaceText(const TLocationEntry& place)
{
    return Encoded(place.PLZ) + u'+' + Encoded(place.City);
}

// Latitude and longitude both zero, the defaults of the struct, count as an unknown position, and
// then the town has to do. One of them alone may be zero. A known position gives, for example,
// "48.137154%2C%2011.576124".
QString PlaceText(const TLocationEntry& place)
{
    if (!place.PLZ.isEmpty() || (place.Lat == 0 && place.Lon == 0))
        return PostalPlaceText(place);
    return Encoded(QString::number(place.Lat, 'g', DegreeDigits) + ", " +
                   QString::number(place.Lon, 'g', DegreeDigits));
}

// The literal brings its own quotes, so %2 has none around it. Both values go in with one call of
// arg, so a "%1" inside the text is not replaced.
QString FillScript(const char* field, const QString& text)
{
    return QString("document.getElementById('%1').value = %2;")
        .arg(field, QString::fromLatin1(TJsonLiteral(text).Json));
}

bool IsConfigured(const TWindowParts& parts, const QString& service, const char* key)
{
    if (service.isEmpty()) {
        TGUIUtils::ShowInformation(
            &parts.Window, parts.Translation().GetMSG(Msg::NoServiceAddress, {key, parts.DM.Parts.ServerData.Path()}));
    }
    return !service.isEmpty();
}

} // namespace

QString LocationAddress(const QString& service, const TLocationEntry& place)
{
    // The start comes last in the address, so that RouteAddress can append the destination.
    return service + "/maps?f=d&hl=de&geocode=&saddr=" + PlaceText(place);
}

QString RouteAddress(const QString& service, const TLocationEntry& from, const TLocationEntry& to)
{
    return LocationAddress(service, from) + "&daddr=" + PostalPlaceText(to);
}

void TWebWindow::ShowLocation(const TWindowParts& parts, const TLocationEntry& place)
{
    if (const QString& service = parts.Servers().MapService; IsConfigured(parts, service, "mapservice"))
        new TWebWindow(parts, "locationcap", LocationAddress(service, place));
}

void TWebWindow::ShowRoute(const TWindowParts& parts, const TLocationEntry& from, const TLocationEntry& to)
{
    if (const QString& service = parts.Servers().MapService; IsConfigured(parts, service, "mapservice"))
        new TWebWindow(parts, "routecap", RouteAddress(service, from, to));
}

void TWebWindow::ShowRailInfo(const TWindowParts& parts, const QString& cityFrom, const QString& cityTo)
{
    const QString& service = parts.Servers().RailService;
    if (!IsConfigured(parts, service, "railservice"))
        return;

    TDUVUzozivr* browser = (new TWebWindow(parts, "railcap", service + "/bin/query.exe/dn"))->fBrowser;
    IClock& clock = parts.Clock();
    // Runs after ShowRailInfo has returned, so it holds the towns by value. The clock is held by
    // reference and must outlive the window.
    const auto fill = [=, &clock] {
        browser->ExecJS(FillScript("locS0", cityFrom));
        browser->ExecJS(FillScript("locZ0", cityTo));
        if (!cityFrom.isEmpty() && !cityTo.isEmpty())
            clock.After(FormPause, browser, [browser] { browser->ExecJS("document.formular.submit();"); });
    };
    // Single shot, because sending the form loads another page, whose end would otherwise start
    // the filling again. The form is filled 200 ms after the load and sent another 200 ms later.
    // The connection is made after LoadURL was called and so counts on the load ending later, from
    // the event loop.
    connect(
        browser, &TDUVUzozivr::OnLoadEnd, browser, [=, &clock] { clock.After(FormPause, browser, fill); },
        Qt::SingleShotConnection);
}

TWebWindow::TWebWindow(const TWindowParts& parts, const char* caption, const QString& address)
    : QDialog(&parts.Window, Qt::Window), fBrowser(new TDUVUzozivr(parts.Engine))
{
    setAttribute(Qt::WA_DeleteOnClose);
    const TFormTexts texts = TranslateForm(parts.Translation(), "frmweb");
    texts.BindText(caption, this);

    auto* toolBar = new QToolBar;
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setIconSize({16, 16});
    const auto addButton = [&](const char* key, const QIcon& icon, auto run) {
        texts.BindText(key, toolBar->addAction(icon, {}, fBrowser, run));
    };
    addButton("back", Icon("arrow-left"), &TDUVUzozivr::GoBack);
    addButton("forward", Icon("arrow-right"), &TDUVUzozivr::GoForward);
    toolBar->addSeparator();
    addButton("stop", Icon("x-lg"), &TDUVUzozivr::StopLoading);
    addButton("refresh", Icon("arrow-clockwise"), [this] { fBrowser->Reload(true); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    // The layout gives the browser its parent, so it is deleted together with the window.
    layout->addWidget(fBrowser);
    resize(WebWindowSize.boundedTo(screen()->availableSize()));

    connect(fBrowser, &TDUVUzozivr::OnEscape, this, &QDialog::reject);
    fBrowser->LoadURL(address);
    open();
}
