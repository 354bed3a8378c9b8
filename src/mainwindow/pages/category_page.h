#pragma once

#include "mainwindow/pages/list_options.h"
#include "mainwindow/pages/result_page.h"

/// What the live page and the watch-list page share: a list for each category, the choice between cards and table, and
/// the roll-out with filters and sorting.
class TCategoryPage : public TResultPage
{
    Q_OBJECT

public:
    /// `TMainLists::Cars` or `TMainLists::Parking`.
    using TListSource = TVURDataList& (TMainLists::*)(TSearchEntryType) const;

    TCategoryPage(const TWindowParts& parts, TMenuPanel panel, const QString& zoomSection, TListSource lists);

    void PlaceCommands() override;
    void Open(int button) override;

    void SwitchViewMode(TViewMode mode);

protected:
    void ShowListState() override;

private:
    void ShowFilterNotice();

    TListOptions* const fOptions;
    QAction* const fViewMode;
    QLabel* const fFilterNotice;
};
