/*
 * Decides how a click on a telephone button becomes a call. NumberSource says whether the offer's
 * own number will do, the offer has to be reloaded, or the page in the pane must report the number
 * first. In that last case TelephoneClick notes the offer and opens its row, and NumberLoaded
 * makes the call later. One call can wait at a time: a further click of that kind replaces it.
 */
#include "call_commands.h"

#include "mainwindow/browser/offer_details.h"
#include "mainwindow/browser/pane_links.h"
#include "mainwindow/commands/commands.h"
#include "mainwindow/pages/result_page.h"

namespace {

constexpr auto NumberPatience = 70s;

enum class TNumberSource { None, Offer, Reload, Pane };

TNumberSource NumberSource(const TDataEntry& offer, TPageKind page)
{
    if (!offer.Telephone.isEmpty())
        return TNumberSource::Offer;
    switch (offer.Marketplace) {
    case mpMobile:
        return TNumberSource::Reload;
    case mpAutoScout24:
        // A bike without a number gets no call on pgCars, while the same bike on another page is
        // reloaded.
        return page == pgCars && offer.Type == seBike ? TNumberSource::None : TNumberSource::Reload;
    case mpWebMobil24:
        return offer.Type == sePKW ? TNumberSource::Reload : TNumberSource::None;
    case mpKleinanzeigen:
        return page == pgCars ? TNumberSource::Pane : TNumberSource::None;
    default:
        return TNumberSource::None;
    }
}

} // namespace

TCallCommands::TCallCommands(const TWindowParts& parts) : fParts(parts)
{
    parts.Commands.Add({
        .Icon = "telephone",
        .Pages = pgCars | pgParking | pgRanked | pgTopOffers | pgInventory,
        .Places = {{TPlace::ToolBar, 100, "call", nullptr, pgCars | pgParking | pgRanked | pgTopOffers},
                   {TPlace::ContextMenu, 300, "call", nullptr, pgCars | pgParking}},
        .RowButton = &TVURDataList::OnTelephoneClick,
        .NeedsRow = true,
        .Run = std::bind_front(&TCallCommands::TelephoneClick, this),
    });
    connect(&parts.Links, &TPaneLinks::NumberLoaded, this, &TCallCommands::NumberLoaded);
    connect(&parts.DM.Calls, &TSellerCalls::PageRequested, &parts.Details, &TOfferDetails::OpenPage);
}

void TCallCommands::TelephoneClick(const TCommandTarget& target)
{
    const auto& page = static_cast<const TResultPage&>(*target.Page);
    switch (NumberSource(target.Offer(), page.Browser().Page())) {
    case TNumberSource::Offer:
        fParts.DM.Calls.MakeCarCall(target.Row);
        break;
    case TNumberSource::Reload:
        fParts.DM.Calls.ReloadAndCall(target.Row);
        break;
    case TNumberSource::Pane:
        // Noted before the row is opened, so that a number reported during RowClicked already
        // finds it.
        fWaitForCall = {target.Offer().IntID, fParts.Clock().Ticks()};
        page.Browser().RowClicked(target.Row, page.IsPaneInUse());
        break;
    case TNumberSource::None:
        break;
    }
}

void TCallCommands::NumberLoaded(const TRowHandle& row)
{
    // A number for another offer leaves the call waiting. With a click at 10 s, a number at 75 s
    // still calls, but one at 80 s does not, as 70 s have then passed.
    if (fWaitForCall && fWaitForCall->IntID == row->CarsData.IntID &&
        fParts.Clock().Ticks() - fWaitForCall->TimeStamp < NumberPatience) {
        // Cleared first, so that a second report for the same offer does not call again.
        fWaitForCall.reset();
        fParts.DM.Calls.MakeCarCall(row);
    }
}
