#include "shutdown.h"

#include "mainwindow/window_parts.h"
#include "ui/gui_utils.h"
#include "ui/task_dialog.h"
#include "ui/wait_form.h"

namespace {

/// An end that is quicker needs no word of explanation.
constexpr auto WaitFormDelay = 250ms;

} // namespace

TShutdown::TShutdown(const TWindowParts& parts) : fParts(parts)
{
    Add(EndServices, [this](const TDone& done) {
        connect(&fParts.DM, &TDMMain::ShutdownDone, this, [done] { done({}); });
        fParts.DM.Shutdown(fSaving);
    });
    connect(&parts.DM.Parts.Platform.Events(), &ISystemEvents::SessionEnding, this,
            [this] { End(fParts.Properties().AutoSaveVehicleLists ? TListSaving::Quietly : TListSaving::None); });
}

void TShutdown::Ask()
{
    if (HasBegun() || (fQuestion && fQuestion->isVisible()))
        return;

    const bool autoSave = fParts.Properties().AutoSaveVehicleLists;
    if (fParts.DM.Lists.HasUnparkedCars() && !autoSave) {
        fQuestion = AskToSave();
        return;
    }
    fQuestion = TGUIUtils::Confirm(&fParts.Window, fParts.Translation().GetMSG(Msg::ConfirmClose),
                                   [=, this] { End(autoSave ? TListSaving::InFull : TListSaving::None); });
}

QDialog* TShutdown::AskToSave()
{
    const auto text = [this](Msg message) { return fParts.Translation().GetMSG(message); };
    TTaskDialogContent content = {.Caption = text(Msg::CloseCaption), .Text = text(Msg::CloseWithVehicles)};
    content.Commands = {
        {text(Msg::SaveAndClose), text(Msg::SaveAndCloseHint), [this] { End(TListSaving::InFull); }},
        {text(Msg::CloseUnsaved), text(Msg::CloseUnsavedHint), [this] { End(TListSaving::None); }},
        {text(Msg::KeepRunning), text(Msg::KeepRunningHint), {}},
    };
    return TTaskDialog::Show(&fParts.Window, std::move(content));
}

void TShutdown::End(TListSaving saving)
{
    if (HasBegun())
        return;
    fSaving = saving;
    // Saving in full has a wait window of its own.
    if (saving != TListSaving::InFull)
        fParts.Clock().After(WaitFormDelay, this, [this] { ShowWaitForm(); });
    Run();
}

void TShutdown::ShowWaitForm()
{
    fWaitForm = std::make_unique<TWaitForm>(fParts.Translation(), fParts.Translation().GetMSG(Msg::Closing), false);
    fWaitForm->show();
}
