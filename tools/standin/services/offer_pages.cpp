/*
 * Serves listings as web pages in the manner of several marketplaces. A request is matched to a
 * row of Manners, its listing is looked up in the stock, and the texts for vehicle, seller and
 * contact are joined, filled with the listing's values and set into a common frame. Print views
 * take a shorter way with a text of their own. Pages are made anew for each request, so a change
 * in the stock shows at once.
 */
#include "stock/stock.h"

#include <QLocale>

namespace {

// The numbers by which the stock finds a marketplace's listings; they must agree with those in the
// listings.
constexpr int Mobile = 1;
constexpr int AutoScout24 = 2;

// In these texts "{key}" stands for that value of the listing's item, or for one that `Filled` adds.

const QString Frame = R"(<!DOCTYPE html><html lang="de"><meta charset="utf-8"><title>Inserat</title>
<style>
:root { color-scheme: light dark; font: 15px/1.5 "Liberation Sans", sans-serif; }
body { max-width: 40em; margin: 1.5em auto; padding: 0 1.5em; }
h1 { font-size: 1.4em; } h2, h4 { font-size: 1.1em; margin: 1em 0 .2em; } p { margin: .4em 0; }
img { width: 100%; border-radius: 6px; } .price { font-size: 1.6em; font-weight: bold; }
footer { margin-top: 2.5em; opacity: .65; font-size: .87em; }
</style>
%1
<footer>Diese Seite kommt vom Stand-in. Alle Angebote und Rufnummern sind erfunden.</footer></html>)";

// `{picurl}` and `{address}` are not among the values that Filled adds, so they have to be in the
// item itself.
const QString Vehicle = R"(<h1>{carlabel}</h1>
<div id="viewad-product" class="image-gallery-slides">
<img id="viewad-image" class="image-gallery-thumbnail-image" src="{picurl}"></div>
<p class="price">{euros} €</p><p>{facts}</p><div data-type="description">{address}</div>
)";

constexpr auto PlainSeller = R"(<h2>{seller}</h2><p>{postalcode} {city}</p>
<p><a href="tel:+{phone}">Tel.: +{phone}</a></p>)";

// The seller texts differ in how they mark up name, place and number, down to the scheme of the
// phone link. The plus sign stands in the text, so `{phone}` has to be digits that begin with the
// country code.
constexpr auto MobileSeller = R"(<div id="rbt-top-dealer-info"><h4>{seller}</h4><p>{street}<br/>DE-{postalcode} {city}
</p><p><a href="doapp-tel:+{phone}">Tel.: +{phone}</a></p></div>)";

constexpr auto AutoScoutSeller = R"(<div ng-controller="customerDataCtrl as customerData">
<h2>{seller}</h2>
<p>{street}</p></div><div id="SellerLocation">{postalcode} {city}</div><p><a href="tel:+{phone}">+{phone}</a></p>
<script type="application/ld+json">{"@type":"Offer","price":{price},"priceCurrency":"EUR","telephone":"+{phone}"}
</script>)";

constexpr auto QuokaSeller = R"(<h2>{seller}</h2><p>{postalcode} {city}</p>
<p class="dtl-btn-cntct">Nachricht schreiben</p><p><a href="tel://+{phone}">+{phone}</a></p>)";

// This page shows no phone number at all.
constexpr auto EbaySeller = R"(<p id="mw-app-bnr">Holen Sie sich unsere App!</p>
<h2>{seller}</h2><p>{postalcode} {city}</p>)";

// The number is not part of this text: Offer appends either MembersContact or GuestsContact.
constexpr auto KleinanzeigenSeller = R"(<p id="browser-unsupported-warning">Ihr Browser ist veraltet.</p>
<h2 class="user-presentation--title">{seller} Privater Nutzer</h2><p>{postalcode} {city}</p>
<script type="application/json">{"Art":"Angebot","ExactPreis":"{price}","Ort":"{postalcode}"}</script>)";
constexpr auto MembersContact = R"(<p id="vip-contact-phone" data-href="tel:+{phone}">+{phone}</p>)";
constexpr auto GuestsContact = R"(<p id="footer-login-link">Melden Sie sich an, um die Rufnummer zu sehen.</p>)";

// The picture's address is made from the server setting and the item's `intid`, unlike on the full
// page, which uses `{picurl}`.
const QString MobilePrintView = R"(<div class="priceBlockHeadLine1"><h1>{carlabel}</h1></div>
<img border="1" name="pic_01" src="http://{server}/images/{intid}.JPG">
<p><span class="orange-normal">{euros} EUR</span></p>
<p><strong>{kilometer}&nbsp;km</strong> <strong>{constructionyear}</strong></p>
<p>{seller}<br />{postalcode} {city}<br /></p>)";

const QString AutoScoutPrintView = R"(
<div id="ctl00_bodyContent_articleCaption_lblHead" class="detail-head">{carlabel}</div>
<img src="http://{server}/images/{intid}.jpg"><p>€ {euros},-</p><p>{facts}</p>
<p>{seller}</p><p>D&nbsp;{postalcode} {city}</p><p><span>Tel.:</span>+{phone}</p>)";

// How one marketplace behaves. A row of Manners gives the fields in this order and may stop early;
// the rest keep the defaults.
struct TMarketplaceManner
{
    int Marketplace;
    /// Its key in server.ini.
    const char* Key;
    const char* Seller = PlainSeller;
    // The answer for a listing that is gone.
    int GoneStatus = 404;
    const char* GoneText = "<h1>Dieses Inserat gibt es nicht mehr.</h1>";
    // Whether the page ends with a contact text that depends on being signed in.
    bool HasMembers = false;
};

// A listing that is gone does not always give an error status: "webmobil24" and "kleinanzeigen"
// answer 200, and only the text tells. The short row for "autobild" gets PlainSeller, 404 and the
// default text.
constexpr TMarketplaceManner Manners[] = {
    {Mobile, "mobile", MobileSeller, 410},
    {AutoScout24, "autoscout24", AutoScoutSeller},
    {3, "autobild"},
    {4, "webmobil24", PlainSeller, 200, "<h1>Die von Ihnen angesteuerte Seite gibt es nicht mehr.</h1>"},
    {5, "quoka", QuokaSeller},
    {6, "ebay", EbaySeller},
    {10, "fahrzeugverwaltung"},
    {11, "auto"},
    {12, "kleinanzeigen", KleinanzeigenSeller, 200,
     "<h1>Gelöscht</h1><script>page = { showDeletedVeil: true, };</script>", true},
    {13, "markt", PlainSeller, 303},
    {14, "kalaydo"},
    {15, "truckscout24"},
    {16, "willhaben"},
    {17, "gebrauchtwagen"},
};

// The content must be filled before it comes here: Frame has braces of its own in its styles,
// which the filling should not meet. A percent sign in the content does no harm, since arg looks
// for marks in Frame only.
TAnswer Page(int status, const QString& content)
{
    return {.Status = status, .Body = Frame.arg(content).toUtf8(), .ContentType = "text/html"};
}

// A listing without "kilometer" gets the first registration alone. Otherwise the line reads like
// "Erstzulassung 2015 · 85.000 km · 110 kW".
QString Facts(const TListing& listing)
{
    QStringList facts = {"Erstzulassung " + listing.Text("constructionyear")};
    if (listing.Item.contains("kilometer"))
        facts << QLocale(QLocale::German).toString(listing.Number("kilometer")) + " km"
              << listing.Text("power") + " kW";
    return facts.join(" · ");
}

/// A page tells a number even where the feed has none; it is from a range reserved for fiction.
QString PhoneOnPage(const TListing& listing)
{
    const QString known = listing.Text("telephone1");
    // The invented number depends on the ID alone, so a listing keeps it from page to page: an ID
    // ending in 042 gives 493023125042.
    return known.isEmpty() ? "493023125" + listing.ListingID.right(3) : known;
}

/// The marketplaces: a page for each listing in stock, and the two print views.
class TOfferPages
{
public:
    explicit TOfferPages(TSite& site) : fServer(site.Setting("server")), fStock(site.Use<TStock>())
    {
        AddPrintView(site, site.PathOf("mobile") + R"(/fahrzeuge/printView\.html)", Mobile, MobilePrintView);
        AddPrintView(site, site.PathOf("autoscoutprintsite") + R"(/.+/Druckansicht\.aspx)", AutoScout24,
                     AutoScoutPrintView);
        // The ID is in the query for details.html and in the path for the other forms. A trailing
        // number is dropped: "/s-anzeige/12345-216" captures 12345.
        const QString page = R"(/(?:fahrzeuge/details\.html|(?:inserat|classified|s-anzeige)/(\w+)(?:-\d+)?))";
        for (const TMarketplaceManner& manner : Manners) {
            // The handler keeps a reference to the row itself, which is valid because Manners
            // lasts as long as the program.
            site.Get(site.PathOf(manner.Key) + page,
                     [this, &manner](const TRequest& request) { return Offer(manner, request); });
        }
        site.Control("marketplaces", [this](const QJsonObject& order) {
            // Without "signedin" in the order the present state stays.
            fIsSignedIn = order["signedin"].toBool(fIsSignedIn);
            return QJsonObject();
        });
    }

private:
    void AddPrintView(TSite& site, const QString& path, int marketplace, const QString& page)
    {
        // Page and marketplace are copied into the handler, as it runs long after this method has
        // returned.
        site.Get(path, [=, this](const TRequest& request) {
            const TListing* listing = fStock.Find(marketplace, request.Query["id"]);
            // Print views answer a missing or removed listing with a plain 404, whatever the
            // marketplace's manner is.
            return listing && !listing->IsRemoved ? Page(200, Filled(page, *listing)) : TAnswer{404, "not found"};
        });
    }

    TAnswer Offer(const TMarketplaceManner& manner, const TRequest& request) const
    {
        // An "id" in the query wins over one captured from the path.
        const TListing* listing = fStock.Find(manner.Marketplace, request.Query.value("id", request.Captures.value(0)));
        if (!listing || listing->IsRemoved)
            return Page(manner.GoneStatus, manner.GoneText);
        const char* contact = fIsSignedIn ? MembersContact : GuestsContact;
        return Page(200, Filled(Vehicle + manner.Seller + (manner.HasMembers ? contact : ""), *listing));
    }

    QString Filled(QString page, const TListing& listing) const
    {
        QVariantMap values = listing.Item.toVariantMap();
        // These replace values of the same name from the item. `{euros}` is the price in German
        // notation, 12.500 for 12500, while `{price}` stays as the item has it.
        values.insert({{"euros", QLocale(QLocale::German).toString(listing.Price())},
                       {"facts", Facts(listing)},
                       {"phone", PhoneOnPage(listing)},
                       {"seller", listing.SellerName},
                       {"street", listing.Street},
                       {"server", fServer}});
        // Values are escaped, so that a "<" or "&" in a listing shows as text. A key in braces
        // that has no value stays in the page as it is.
        for (const auto& [key, value] : values.asKeyValueRange())
            page.replace('{' + key + '}', value.toString().toHtmlEscaped());
        return page;
    }

    const QString fServer;
    const TStock& fStock;
    bool fIsSignedIn = true;
};

const bool Registered = TSite::Register<TOfferPages>();

} // namespace
