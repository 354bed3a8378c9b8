#pragma once

#include "alerts/dm_main.h"
#include "mainwindow/life/stages.h"

struct TWindowParts;

/// The question before closing, and the stages that follow a yes. Lives on the UI thread.
class TShutdown final : public TStages
{
    Q_OBJECT

public:
    static constexpr int CloseWindow = 10;
    /// Stops the feed, logs out, and saves the lists and the switches.
    static constexpr int EndServices = 100;

    explicit TShutdown(const TWindowParts& parts);

    /// Returns at once; the program runs on while the question is open.
    void Ask();

    /// Whether the window stays until the lists are saved, as a save in full may still need the dealer.
    bool KeepsWindowForTheLists() const { return fSaving == TListSaving::InFull; }

private:
    QDialog* AskToSave();
    void End(TListSaving saving);
    void ShowWaitForm();

    const TWindowParts& fParts;
    QPointer<QDialog> fQuestion;
    TListSaving fSaving = TListSaving::None;
    std::unique_ptr<QWidget> fWaitForm;
};
