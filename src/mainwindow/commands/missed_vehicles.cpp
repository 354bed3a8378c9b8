/*
 * Catches up on cars from the time when the program was off. A start-up stage just before the feed
 * asks whether to load them, and a tool bar button stops the feed, loads and starts it again. Both
 * ways meet in Load. The `done` callback carries the sequence on, so start-up or the feed stands
 * still until it is called.
 */
#include "missed_vehicles.h"

#include "base/dates.h"
#include "inventory/loading_past_data.h"
#include "mainwindow/life/start_up.h"
#include "mainwindow/pages/inventory_page.h"
#include "ui/gui_utils.h"
#include "ui/task_dialog.h"

namespace {

constexpr auto PastDataSection = "frmloadingpastdata";

/// After a quick restart there is nothing to catch up on.
constexpr auto ShortestPause = 3min;
constexpr auto FeedRestartDelay = 250ms;

} // namespace

TMissedVehicles::TMissedVehicles(const TWindowParts& parts) : fParts(parts)
{
    // The stage reports the same empty result whatever the user chose, so start-up goes on after a
    // refusal too.
    parts.StartUp.Add(TStartUp::StartFeed - 1,
                      [this](const TStages::TDone& done) { AskLoadingPastData([done] { done({}); }); });
    parts.Commands.Add({
        .Icon = "clock-history",
        .Section = PastDataSection,
        .Pages = pgCars,
        .Places = {{TPlace::ToolBar, 500, "reload"}},
        .Run = std::bind_front(&TMissedVehicles::Reload, this),
    });
}

void TMissedVehicles::AskLoadingPastData(const std::function<void()>& done)
{
    const TProperties& properties = fParts.Properties();
    const std::chrono::minutes pause = TimeSinceShutdown(properties, fParts.Clock().Now());
    // After a pause of 2 minutes the question comes only with EnableAdvancedReloadPastVehicles,
    // after 3 minutes without it as well. NeverReloadPastVehicles overrides both.
    if (properties.NeverReloadPastVehicles || (pause < ShortestPause && !properties.EnableAdvancedReloadPastVehicles)) {
        done();
        return;
    }

    const auto text = [this](Msg message) { return fParts.Translation().GetMSG(message); };
    const auto neverAgain = [this, done] {
        fParts.DM.Parts.Settings.Set(&TProperties::NeverReloadPastVehicles, true);
        fParts.DM.ReloadProperties();
        done();
    };
    const QString lastShutdown = DateTimeToText(UnixToLocalClock(properties.LastShutdown));
    // Each answer, and cancelling, leads to `done`. A pause of 23 hours names the time of the last
    // shutdown, one of 24 hours or more gets a fixed text.
    TTaskDialog::Show(&fParts.Window,
                      {.Caption = text(Msg::MissedCaption),
                       .Text = pause >= 24h ? text(Msg::MissedLastDay)
                                            : fParts.Translation().GetMSG(Msg::MissedSince, {lastShutdown}),
                       .Commands = {{text(Msg::LoadMissed), text(Msg::LoadMissedHint), [this, done] { Load(done); }},
                                    {text(Msg::SkipMissed), text(Msg::SkipMissedHint), done},
                                    {text(Msg::NeverLoadMissed), text(Msg::NeverLoadMissedHint), neverAgain}},
                       .OnCancel = done});
}

void TMissedVehicles::Reload(const TCommandTarget& target)
{
    // Tested here and not in IsEnabled, so that the button stays active on other lists and can
    // explain itself.
    if (!IsCarList(target)) {
        TGUIUtils::ShowInformation(&fParts.Window, fParts.Translation().Text(PastDataSection, "onlycars"));
        return;
    }
    TDMMain& dm = fParts.DM;
    // The program may have begun to close during loading or the delay, and the feed must not start
    // again then.
    const auto restartFeed = [&dm] {
        if (!dm.DoClose())
            dm.DataHandling.Start(smPKW);
    };
    TGUIUtils::Confirm(&fParts.Window, fParts.Translation().Text(PastDataSection, "confirmreload"), [=, this, &dm] {
        // The feed is stopped only after the confirmation. Load calls back even when the searches
        // cannot be read, so that failure does not leave the feed off.
        dm.DataHandling.Stop(smPKW);
        Load([=, this] { fParts.Clock().After(FeedRestartDelay, this, restartFeed); });
    });
}

void TMissedVehicles::Load(const std::function<void()>& done)
{
    TDMMain& dm = fParts.DM;
    // Nothing is loaded for searches that cannot be read, and nothing counts as loaded.
    TResult<TSearchEntries> searches = dm.Parts.DB.Searches.GetSearchEntries(sePKW, true);
    if (!searches) {
        TGUIUtils::ShowError(
            &fParts.Window,
            fParts.Translation().GetMSG(Msg::SearchesNotRead) + "\n\n" + dm.DatabaseFailure(searches.Error()), done);
        return;
    }
    TFormLoadingPastData* form =
        TFormLoadingPastData::Show(&fParts.Window, {fParts.Translation(), dm.Parts.Settings, fParts.Clock(), dm.Intake,
                                                    fLastKey, SearchService(fParts), std::move(*searches)});
    // A dialog emits finished however the user closes it, so leaving the form early also carries
    // on.
    connect(form, &QDialog::finished, this, done);
    // Deleting a dialog does not emit finished, so at shutdown `done` is not called and no feed is
    // started.
    connect(&dm, &TDMMain::ShuttingDown, form, &QObject::deleteLater);
}
