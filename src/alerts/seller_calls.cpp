/*
 * Starts calls to sellers, by hand or for a new offer. The routes meet in Dial, either at once or
 * after Reload has read the numbers, and the call kind travels along so that the last step knows
 * whether the direct-call switch has to be settled. DirectCall turns that switch off;
 * resetReloadCall or the answer in DoDirectCallDone sets it again.
 */
#include "seller_calls.h"

#include "telephony/number_forms.h"
#include "ui/gui_utils.h"

namespace {

enum class TDirectCallPlan { Nothing, Dial, Reload };

// The marketplace decides first, then the number. Without a number, an mpMobile offer is reloaded
// but an mpKleinanzeigen one is left alone; an mpWebMobil24 offer of type sePKW is reloaded even
// if it has a number.
TDirectCallPlan PlanDirectCall(const TDataEntry& offer)
{
    const bool hasNumber = !offer.Telephone.isEmpty();
    switch (offer.Marketplace) {
    case mpMobile:
        return hasNumber ? TDirectCallPlan::Dial : TDirectCallPlan::Reload;
    case mpAutoScout24:
    case mpQuoka:
        return TDirectCallPlan::Reload;
    case mpWebMobil24:
        return offer.Type == sePKW ? TDirectCallPlan::Reload : TDirectCallPlan::Nothing;
    case mpKleinanzeigen:
    case mpTruckScout24:
        return hasNumber ? TDirectCallPlan::Dial : TDirectCallPlan::Nothing;
    default:
        return TDirectCallPlan::Nothing;
    }
}

} // namespace

TTelephonyParts TelephonyParts(const TRunParts& parts)
{
    return {parts.Platform, parts.Clock, parts.Settings, parts.ServerData, parts.Translation};
}

TSellerCalls::TSellerCalls(const TRunParts& parts, const TMainLists& lists, TAlertSwitches& switches,
                           TOfferReloader& reloader)
    : fParts(parts), fLists(lists), fSwitches(switches), fReloader(reloader), fTelecom(TelephonyParts(parts), [&lists] {
          return lists.Window();
      })
{
}

void TSellerCalls::MakeCarCall(const TRowHandle& row)
{
    // Dial gets a copy, so the offer stays valid even if the row goes while the call is being
    // prepared.
    if (row)
        Dial(TDataEntry(row->CarsData), row, TCallKind::ByHand);
}

void TSellerCalls::ReloadAndCall(const TRowHandle& row)
{
    if (row)
        Reload(row->CarsData, row, TCallKind::ByHand);
}

void TSellerCalls::DirectCall(const TListedOffer& listed)
{
    const TDirectCallPlan plan = PlanDirectCall(listed.Offer);
    if (!listed.Flags.DoDirectCall || !fSwitches.CanDirectCall() || !fSwitches.DirectCallStatus() ||
        plan == TDirectCallPlan::Nothing)
        return;
    // Off before anything is started, so that the next new offer already fails the check above.
    // Dial can also reach the question at once, and its answer must come after this.
    fSwitches.SetDirectCallStatus(false);
    if (plan == TDirectCallPlan::Dial)
        Dial(listed.Offer, listed.Row, TCallKind::Direct);
    else
        Reload(listed.Offer, listed.Row, TCallKind::Direct);
}

void TSellerCalls::Dial(const TDataEntry& offer, const TRowHandle& row, TCallKind kind)
{
    const QString number = ChooseNumber(offer.Telephone, fParts.Properties().NumberSel);
    // Runs later, when the row may be gone, so the handle is tested again.
    const auto markCalled = [row] {
        if (row)
            row->DataList->UpdateOffer(row, [](TDataEntry& called) { called.AlreadyCalled = true; });
    };
    // Without a number this runs at once: no page is opened, but a direct call still asks whether
    // to go on, as the switch would otherwise stay off.
    const auto goOn = [=, this] {
        if (fIsClosed)
            return;
        if (!number.isEmpty() && (kind == TCallKind::Direct || fParts.Properties().OpenBrowserOnCall))
            emit PageRequested(offer);
        if (kind == TCallKind::Direct)
            DoDirectCallDone();
    };
    if (number.isEmpty())
        goOn();
    else
        fTelecom.MakeCall(number, offer, {.OnHandedOver = markCalled, .OnStarted = goOn});
}

void TSellerCalls::Reload(const TDataEntry& offer, const TRowHandle& row, TCallKind kind)
{
    const auto numberReloaded = [=, this](const TDataEntry& reloaded) {
        if (fIsClosed)
            return;
        // Only a row that still has no number takes the new one; a number it already shows is
        // kept.
        if (row && row->CarsData.Telephone.isEmpty())
            row->DataList->UpdateOffer(row, [&](TDataEntry& listed) { listed.Telephone = reloaded.Telephone; });
        // The list is searched again by type and id, so the row marked as called may be another
        // one than the row that was clicked.
        Dial(reloaded, fLists.FindListed(reloaded.Type, reloaded.IntID), kind);
    };
    // Turns the switch back on without asking. A call by hand never turned it off and must not
    // touch it.
    const auto resetReloadCall = [=, this] {
        if (kind == TCallKind::Direct)
            fSwitches.SetDirectCallStatus(true);
    };
    fReloader.ReloadNumbers(offer, this, numberReloaded, resetReloadCall);
}

// Any answer but OK leaves direct calls off.
void TSellerCalls::DoDirectCallDone()
{
    TGUIUtils::MessageDlg(
        fLists.Window(), fParts.Translation.GetMSG(Msg::ContinueDirectCalls), QMessageBox::Information,
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
        [this](QMessageBox::StandardButton answer) { fSwitches.SetDirectCallStatus(answer == QMessageBox::Ok); });
}
