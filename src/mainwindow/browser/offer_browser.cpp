/*
 * Turns clicks on rows into pages in the pane and ties later pane events to the newest click. Such
 * a click first replaces fRow and fClick; then a marketplace address is loaded or a detail page
 * rendered, and fPageRow follows when that page goes to the pane. The end of a load leads to the
 * page's scripts or, if the marketplace no longer has the offer, to the detail page where one may
 * stand in. Links count only while fPageRow equals fRow.
 */
#include "offer_browser.h"

#include "mainwindow/browser/offer_details.h"
#include "mainwindow/browser/page_rules.h"
#include "mainwindow/browser/page_scripts.h"
#include "mainwindow/browser/pane_links.h"
#include "mainwindow/browser/sites.h"
#include "mainwindow/window_parts.h"

namespace {

constexpr auto RepeatTime = 2s;

} // namespace

TOfferBrowser::TOfferBrowser(const TWindowParts& parts, TPageKind page) : TBrowserPanel(parts), fPage(page)
{
    connect(&Pane(), &TDUVUzozivr::OnLoadEnd, this, &TOfferBrowser::BrowserOnLoadEnd);
    connect(&Pane(), &TDUVUzozivr::OnLoadError, this, &TOfferBrowser::BrowserOnLoadError);
    connect(&Pane(), &TDUVUzozivr::OnPopUp, this, &TOfferBrowser::BrowserOnPopUp);
    connect(&Pane(), &TDUVUzozivr::OnBeforeLoad, this, &TOfferBrowser::FollowLink);
    // What the pane shows has the colours of the old skin.
    connect(&parts.DM.Parts.Settings, &TPropertiesHandling::Changed, this, [this](const TProperties& before) {
        if (before.SelectedSkin != fParts.Properties().SelectedSkin)
            Clear();
    });
}

void TOfferBrowser::RowClicked(const TRowHandle& row, bool isPaneInUse)
{
    if (!row)
        return;
    const TClickPlan plan = PlanClick(row->CarsData, fPage, isPaneInUse, fParts.Clock().Now());

    if (plan.Show == TClickPlan::DetailPage) {
        Begin(row);
        if (plan.Reloads)
            fParts.Details.ReloadData(row, fClick.get(), [this] { ShowDetailPage(); });
        else
            ShowDetailPage();
        return;
    }
    if (plan.Show == TClickPlan::MarketplacePage)
        ShowMarketplacePage(row);
    // The context is this panel, not fClick, since nothing waits for the result. This also runs
    // when the plan shows Nothing, which leaves fRow and the pane at the offer before.
    if (plan.Reloads)
        fParts.Details.ReloadData(row, this, [] {});
}

void TOfferBrowser::ShowMarketplacePage(const TRowHandle& row)
{
    Begin(row);
    fPageRow = row;
    Pane().LoadURL(row ? row->CarsData.GetURL(fParts.Properties().BrowserForceDesktopView) : QString());
}

void TOfferBrowser::Clear()
{
    ShowMarketplacePage({});
}

// Must run before anything is loaded or rendered for the row. Destroying the old fClick drops the
// callbacks still due for the click before, and forgetting the last address lets the same offer,
// clicked again within RepeatTime, have its load end handled.
void TOfferBrowser::Begin(const TRowHandle& row)
{
    if (Pane().IsLoading())
        Pane().StopLoading();
    fRow = row;
    fClick = std::make_unique<QObject>();
    fLastLoadEndUrl.clear();
}

void TOfferBrowser::ShowDetailPage()
{
    if (!fRow)
        return;
    // A copy, so that dropping its numbers here leaves the row's own intact.
    TDataEntry offer = fRow->CarsData;
    // The page would show a call button that does nothing here.
    if (!PagesWithNumberLinks.testFlag(fPage))
        offer.Telephone.clear();
    fParts.Details.Render(offer, fPage == pgParking, fClick.get(), [this](const QString& html) {
        fPageRow = fRow;
        Pane().LoadString(html);
    });
}

void TOfferBrowser::BrowserOnLoadEnd(const QString& address, int statusCode)
{
    // The end of a page that a later click has overtaken says nothing about the offer of that click.
    if (address != Pane().Url() || IsRepeatedLoadEnd(address))
        return;

    const TServerData& servers = fParts.Servers();
    const bool isComplete = statusCode != TDUVUzozivr::ErrorAborted;
    // An aborted load is no evidence that the offer is gone, yet its page still gets the scripts.
    // An answer other than mpNone implies a row, which the use of fRow below relies on.
    const TMarketplace goneFrom = fRow && isComplete ? GoneFrom(servers, address, statusCode, Pane().HTML()) : mpNone;
    if (goneFrom == mpNone) {
        for (const QString& script : PageScripts(address, Pane().width(), servers, fParts.Properties()))
            Pane().RunProgramScript(script);
        return;
    }
    if (goneFrom == mpMobile)
        Pane().ClearCacheForDomain(SiteDomain(servers, mpMobile));
    if (HasFallback(fRow->CarsData, fPage))
        ShowDetailPage();
}

void TOfferBrowser::BrowserOnLoadError(int errorCode, const QString&, const QString& address)
{
    if (address == fLastFailedUrl)
        return;
    if (errorCode == TDUVUzozivr::ErrorScriptSyntax) {
        fLastFailedUrl = address;
        Pane().StopLoading();
    } else if (errorCode == TDUVUzozivr::ErrorAborted) {
        // The error code stands in for the status code, by which BrowserOnLoadEnd knows an
        // incomplete load.
        BrowserOnLoadEnd(address, errorCode);
    }
}

void TOfferBrowser::BrowserOnPopUp(const QString& address, TLinkRoute route)
{
    if (OpensInPane(address, fParts.Servers()))
        Pane().LoadURL(address);
    else
        FollowLink(address, route);
}

void TOfferBrowser::FollowLink(const QString& address, TLinkRoute route)
{
    // Until the pane begins to load the page of the offer chosen last, it shows another offer's.
    if (fPageRow == fRow)
        fParts.Links.Follow(*this, address, route);
}

bool TOfferBrowser::IsRepeatedLoadEnd(const QString& address)
{
    const std::chrono::milliseconds now = fParts.Clock().Ticks();
    if (address == fLastLoadEndUrl && now - fLastLoadEnd < RepeatTime)
        return true;
    fLastLoadEndUrl = address;
    fLastLoadEnd = now;
    return false;
}
