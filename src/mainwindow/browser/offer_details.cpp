/*
 * Gets more of an offer than its row holds: by opening its page in the external browser, by
 * rendering a detail page on the worker, or by reading its data again. What a reload brings is
 * applied only if the row still exists when it arrives.
 */
#include "offer_details.h"

#include "documents/detail/detail_page.h"
#include "mainwindow/window_parts.h"
#include "ui/colors.h"

namespace {

/// Time for the browser's window to appear, before ours steps back.
constexpr auto BrowserStartTime = 250ms;

} // namespace

TOfferDetails::TOfferDetails(const TWindowParts& parts) : fParts(parts)
{
    connect(&parts.DM.Notifications, &TNotifications::ShowCarDetailsRequested, this, &TOfferDetails::ShowCarDetails);
}

bool TOfferDetails::OpenPage(const TDataEntry& offer)
{
    if (!fParts.OpenWebAddress(fParts.DM.GetURL(offer)))
        return false;
    fParts.Clock().After(BrowserStartTime, this, [this] { fParts.Window.lower(); });
    return true;
}

void TOfferDetails::ShowCarDetails(const TDataEntry& offer)
{
    if (OpenPage(offer))
        fParts.DM.PlatformStatCounter.UpdateStats(offer.Marketplace, 1);
}

void TOfferDetails::Render(const TDataEntry& offer, bool isWatchList, QObject* context,
                           std::function<void(const QString&)> done)
{
    const TDetailPage page(fParts.DM.Parts.Folders, fParts.Translation(),
                           fParts.Servers().MarketplaceSites.value(mpMobile), fParts.Clock());
    // The engine keeps the colour scheme of its start, which a change of skin leaves behind.
    const TPageTheme theme = IsDark() ? TPageTheme::Dark : TPageTheme::Light;
    // Captures by value, as the caller's offer may be gone when the worker gets to it.
    const auto render = [=](const std::stop_token&) {
        const TResult<QString> html = page.Render(offer, isWatchList, theme);
        // A failure becomes the page itself, so done gets HTML either way; escaping keeps the
        // message from being read as markup.
        return html ? *html : QString("Error: " + html.Error().Message.toHtmlEscaped());
    };
    fWorker.Run(context, render, std::move(done));
}

void TOfferDetails::ReloadData(const TRowHandle& row, QObject* context, std::function<void()> done)
{
    // The context guards only done: when a newer click has replaced it, the row still gets its
    // data. The update comes first, so that done finds it in the row.
    const auto apply = [row, alive = QPointer(context), done = std::move(done)](const TDataEntry& reloaded) {
        if (row)
            row->DataList->UpdateOffer(row, [&](TDataEntry& offer) { ApplyReloadedData(offer, reloaded); });
        if (alive)
            done();
    };
    if (row)
        fParts.DM.Reloader.ReloadData(row->CarsData, this, apply);
}
