#pragma once

#include "alerts/alert_switches.h"
#include "alerts/offer_intake.h"
#include "marketplace/offer_reloader.h"
#include "telephony/telecom_handling.h"

/// What the dial app's dialogs need of a run.
TTelephonyParts TelephonyParts(const TRunParts& parts);

/// Where every call to a seller starts. A row is marked as called once its number has been handed over. Lives on the UI
/// thread.
class TSellerCalls final : public QObject
{
    Q_OBJECT

public:
    TSellerCalls(const TRunParts& parts, const TMainLists& lists, TAlertSwitches& switches, TOfferReloader& reloader);

    /// Dials the number that the settings prefer; without any, nothing happens.
    void MakeCarCall(const TRowHandle& row);

    /// Reads the numbers from the offer's page, gives them to the row and dials. It is the live row with that feed id
    /// that is marked.
    void ReloadAndCall(const TRowHandle& row);

    /// Dials a new offer whose saved search asks for it. The direct-call switch is off from then on, until the dealer
    /// has said that it is to go on, so there is one such call at a time.
    void DirectCall(const TListedOffer& listed);

    /// Numbers that are still on their way are not dialled any more.
    void DoClose() { fIsClosed = true; }

signals:
    /// The page of an offer that is being called is to be opened in the dealer's browser.
    void PageRequested(const TDataEntry& offer);

private:
    enum class TCallKind { ByHand, Direct };

    void Dial(const TDataEntry& offer, const TRowHandle& row, TCallKind kind);
    void Reload(const TDataEntry& offer, const TRowHandle& row, TCallKind kind);
    void DoDirectCallDone();

    const TRunParts& fParts;
    const TMainLists& fLists;
    TAlertSwitches& fSwitches;
    TOfferReloader& fReloader;
    TTelecomHandling fTelecom;
    bool fIsClosed = false;
};
