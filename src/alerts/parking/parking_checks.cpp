/*
 * Re-checks the parked offers in two stages: cars are first looked up with one request to the
 * service, and their pages are asked only once its answer is applied, while the other categories
 * go straight to their pages. Requests run on `fWorker` with copies of the offers; their callbacks
 * count `fPending` down on the UI thread. Whatever a source finds passes through `Apply`, which
 * updates the row, stores changes and signals news.
 */
#include "parking_checks.h"

#include "alerts/log.h"
#include "ui/gui_utils.h"
#include "watchlist/page_check.h"

namespace {

constexpr auto CheckInterval = 1h;
constexpr auto RefreshPause = 30s;
// Said the same in every language.
constexpr auto SwitchedOff = "Die erweiterten Parkplatzfunktionen sind deaktiviert. Abgebrochen.";

} // namespace

TParkingChecks::TParkingChecks(const TRunParts& parts, const TMainLists& lists)
    : fParts(parts), fLists(lists), fLastParkingCheck(parts.Clock.Ticks())
{
}

void TParkingChecks::CheckParkingEntries()
{
    if (fIsStopped || SinceLastCheck() < CheckInterval) {
        qCDebug(LogAlerts) << "Don`t check, not enough time since last";
        return;
    }
    // Returning before the time is noted means that a try while the functions are off does not
    // cost an hour's wait. The notice is a `QPointer`, so a second one comes only when the first
    // is gone.
    if (!fParts.Properties().EnableAdvancedPP) {
        if (!fSwitchedOffNotice)
            fSwitchedOffNotice = TGUIUtils::ShowWarning(fLists.Window(), SwitchedOff);
        return;
    }

    fLastParkingCheck = fParts.Clock.Ticks();
    AskService();
    for (const TSearchEntryType type : VehicleCategories) {
        if (type != sePKW)
            AskPages(type);
    }
}

void TParkingChecks::Refresh()
{
    if (SinceLastCheck() < RefreshPause)
        TGUIUtils::ShowInformation(fLists.Window(), fParts.Translation.GetMSG(Msg::JustChecked));
    else
        CheckParkingEntries();
}

void TParkingChecks::Stop()
{
    // Set first, since a callback that still arrives counts `fPending` down but must not apply
    // anything.
    fIsStopped = true;
    fWorker.DoTerminate();
}

void TParkingChecks::TestParkingAPI(QObject* context, std::function<void(const TResult<QByteArray>&)> onAnswer)
{
    fWorker.Run(context, NewServiceCheck(), std::move(onAnswer));
}

TParkingChecks::TServiceCheck TParkingChecks::NewServiceCheck() const
{
    TDataEntries cars;
    for (const TRowHandle& row : fLists.Parking(sePKW).Rows())
        cars << row->CarsData;
    return [cars, userName = fParts.Account.UserData().Name,
            api = TVURParkingUpdateAPI(fParts.ServerData.GetServerData(), fParts.Properties())](
               const std::stop_token& stop) { return api.ExecuteCheck(CheckRequest(cars), userName, stop); };
}

void TParkingChecks::AskService()
{
    const auto ask = [check = NewServiceCheck()](const std::stop_token& stop) {
        const TResult<QByteArray> answer = check(stop);
        if (!answer)
            qCWarning(LogAlerts) << answer.Error().Message;
        // An error is logged and then parsed as an empty body, so the car pages are asked even
        // when the service fails.
        return ParseCheckAnswer(answer.ValueOr({}));
    };
    ++fPending;
    fWorker.Run(this, ask, [this](const QList<TCheckResult>& results) {
        --fPending;
        if (fIsStopped)
            return;
        Apply(RowsOf(results));
        AskPages(sePKW);
    });
}

TParkingChecks::TFindings TParkingChecks::RowsOf(const QList<TCheckResult>& results) const
{
    TFindings findings;
    for (const TCheckResult& result : results) {
        // A listing id may occur on more than one marketplace and in more than one row, so a
        // result can yield no finding, one or several.
        for (const TRowHandle& row : fLists.Parking(sePKW).FindAllNodesBySrcID(result.ListingID)) {
            if (row->CarsData.Marketplace == result.Marketplace)
                findings.append({row, result.Finding});
        }
    }
    return findings;
}

void TParkingChecks::AskPages(TSearchEntryType type)
{
    for (const TRowHandle& row : fLists.Parking(type).Rows())
        AskPage(row);
}

void TParkingChecks::AskPage(const TRowHandle& row)
{
    // The copy is taken before the price history is applied, so the pause and the page check below
    // work with the offer as it was before.
    const TDataEntry offer = row->CarsData;
    if (const std::optional<TFinding> finding = PriceFromHistory(offer))
        Apply({{row, *finding}});

    const std::optional<std::chrono::milliseconds> pause = PauseBeforeCheck(offer, fParts.Clock.Now());
    if (!pause)
        return;
    const TProperties& settings = fParts.Properties();
    const auto check = [row, offer, pause, address = offer.GetURL(settings.BrowserForceDesktopView),
                        options =
                            HTTPOptions(settings, fParts.ServerData.GetServerData())](const std::stop_token& stop) {
        // The row may have been deleted while the check was queued. The page is then not loaded,
        // and `Apply` skips the empty finding, as it has no row either.
        return row ? CheckPage(offer, address, *pause, options, stop) : TFinding();
    };
    ++fPending;
    fWorker.Run(this, check, [this, row](const TFinding& finding) {
        --fPending;
        if (!fIsStopped)
            Apply({{row, finding}});
    });
}

void TParkingChecks::Apply(const TFindings& findings)
{
    TDataEntries changed;
    TDataEntries news;
    for (const auto& [row, finding] : findings) {
        if (!row)
            continue;
        TDataEntry offer = row->CarsData;
        // The effect decides how far a finding goes: with `None` only the row is updated, with
        // `News` the offer is also stored and signalled, and with another effect it is stored
        // without a signal.
        const TFindingEffect effect = ApplyFinding(offer, finding, fParts.Clock.Now());
        row->DataList->UpdateOffer(row, [&offer](TDataEntry& listed) { listed = offer; });
        if (effect != TFindingEffect::None)
            changed << offer;
        if (effect == TFindingEffect::News)
            news << offer;
    }

    // What cannot be stored is news all the same, and is found again after the next start.
    if (!changed.isEmpty())
        Store(changed);
    for (const TDataEntry& offer : news)
        emit ParkingEntryUpdate(offer);
}

void TParkingChecks::Store(const TDataEntries& offers)
{
    const TStatus status = fParts.DB.Transaction([&] {
        for (const TDataEntry& offer : offers)
            fParts.DB.Offers.UpdateDataEntry(offer);
        return TStatus();
    });
    if (!status)
        emit WriteFailed(status.Error());
    else if (!offers.isEmpty())
        emit Written();
}
