/*
 * Serves the start page behind a login, two help pages, and a redirect from a listing's id to its
 * address. Texts are templates put into one frame. The start page and the redirect read the site's
 * settings and the shared stock through references, so both must outlive the service, which the
 * site that owns them ensures.
 */
#include "site.h"
#include "stock/stock.h"

namespace {

constexpr int Mobile = 1;

const QString Frame = R"(<!DOCTYPE html><html lang="de"><meta charset="utf-8"><title>%1</title>
<style>
:root { color-scheme: light dark; font: 15px/1.5 "Liberation Sans", sans-serif; }
body { max-width: 44em; margin: 2.5em auto; padding: 0 1.5em; }
h1 { font-size: 1.7em; } h2 { font-size: 1.1em; margin: 1.6em 0 .2em; } p { margin: .4em 0; }
footer { margin-top: 2.5em; opacity: .65; font-size: .87em; }
</style>
<h1>%1</h1>%2
<footer>Diese Seite kommt vom Stand-in. Alle Angebote und Rufnummern sind erfunden.</footer></html>)";

const QString StartText = R"(<p>Wer zuerst anruft, bekommt das Fahrzeug.</p>
<h2>1. Suchen</h2><p>Unter <b>Suchfilter</b> legen Sie fest, welche Fahrzeuge Sie kaufen möchten.</p>
<h2>2. Sehen</h2><p>Unter <b>Fahrzeuge</b> erscheint jedes passende Angebot, sobald es inseriert ist. Ein Klick zeigt es
neben der Liste, ein Doppelklick in Ihrem Browser.</p>
<h2>3. Anrufen</h2><p>Der Hörer am Angebot wählt den Verkäufer.</p>
<h2>Fragen?</h2><p><a id="help" href="%1/hilfe/" target="_blank">Zur Hilfe</a></p>)";

const QString HelpText = R"(<h2>Es kommen keine Angebote</h2>
<p>Eine Kategorie wird nur abgefragt, solange sie einen aktiven Suchfilter hat.</p>
<h2>Neben der Liste fehlt die Vorschau</h2><p>Sie erscheint, wenn das Fenster breiter als 1250 Pixel ist.</p>
<h2>Weitere Themen</h2><p><a href="Erweiterte_Freitextsuche/">Erweiterte Freitextsuche</a></p>)";

// The link "../" and the one that leads here from the help page are relative. They work because
// both routes end in a slash.
const QString FreeTextHelp = R"(<p>Mit Regeln verlangen Sie mehrere Wörter zugleich oder schließen Wörter aus.</p>
<p><a href="../">Zur Hilfe</a></p>)";

TAnswer Page(const QString& title, const QString& content)
{
    return {.Body = Frame.arg(title, content).toUtf8(), .ContentType = "text/html"};
}

/// The vendor's own pages: the start page, the help, and the way to a listing that Mobile does not show yet.
class TWebsite
{
public:
    explicit TWebsite(TSite& site) : fSite(site), fStock(site.Use<TStock>())
    {
        site.Get(site.PathOf("startpage") + "/normal_de/", [this](const TRequest& request) { return Start(request); });
        const QString help = site.PathOf("website") + "/hilfe/";
        site.Get(help, [](const TRequest&) { return Page("Hilfe", HelpText); });
        site.Get(help + "Erweiterte_Freitextsuche/",
                 [](const TRequest&) { return Page("Erweiterte Freitextsuche", FreeTextHelp); });
        // Commands are looked up before the routes, so "/?cmd=PROXY" arrives here whatever
        // patterns other services register.
        site.Command("/", "PROXY", [this](const TRequest& request) { return Proxy(request); });
    }

private:
    TAnswer Start(const TRequest& request) const
    {
        const QString login = fSite.Setting("startpageuser") + ':' + fSite.Setting("startpagepassword");
        // The whole header is compared, so user "a" with password "b" must send "Basic YTpi". The
        // WWW-Authenticate header in the refusal is what makes a browser ask for the login.
        if (request.Headers["authorization"] != QString::fromLatin1("Basic " + login.toUtf8().toBase64()))
            return {.Status = 401, .Body = "Unauthorized", .Headers = {{"WWW-Authenticate", R"(Basic realm="start")"}}};
        return Page("Willkommen bei VUR Rido", StartText.arg(fSite.Setting("website")));
    }

    TAnswer Proxy(const TRequest& request) const
    {
        // The id arrives in Base64: "MTIz" stands for "123". A missing or garbled id ends as one
        // that the stock does not find, and gets 404.
        const QString listingID = QString::fromLatin1(QByteArray::fromBase64(request.Query["intid"].toLatin1()));
        const TListing* listing = fStock.Find(Mobile, listingID);
        if (!listing)
            return {404, "not found"};
        return {.Status = 302, .Headers = {{"Location", listing->Text("url")}}};
    }

    const TSite& fSite;
    const TStock& fStock;
};

const bool Registered = TSite::Register<TWebsite>();

} // namespace
